/*
 * Checks every appendix page and resource before the view gets it. ReadBoundedFile reads only
 * regular files up to a byte limit. HtmlNestingDepth measures a page's depth the way a browser
 * nests its elements. PreparePage refuses pages that are too deep and rewrites file:, data: and
 * javascript: links. FileInsideRoots keeps a URL inside the allowed folders. The view calls
 * FileInsideRoots, then ReadBoundedFile, then, for pages only, PreparePage.
 */
#include "appendices/PageLoading.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <cerrno>
#include <cstring>
#include <string.h>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace appendices {

bool ReadBoundedFile(const QString& path, qint64 maxBytes, QByteArray* data, QString* problem) {
    const QByteArray local = QFile::encodeName(path);
    // O_NONBLOCK lets open return at once on a pipe with no writer, and the type checks after
    // fstat then reject it before any read.
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *problem = QStringLiteral("%1 cannot be read (%2).").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    // Each rejected case sets ok to false, so the read loop is skipped. A 5 MB file against a 4 MB
    // limit is reported as "5.0 MB; at most 4 MB", with the size shown to one decimal and the
    // limit in whole MiB.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        *problem = QStringLiteral("%1 cannot be read.").arg(path);
    } else if (S_ISDIR(st.st_mode)) {
        *problem = QStringLiteral("%1 is a folder, not a page.").arg(path);
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        *problem = QStringLiteral("%1 is not a regular file (a pipe or device), so it is not read.").arg(path);
        ok = false;
    } else if (st.st_size > maxBytes) {
        *problem = QStringLiteral("%1 is too large to show (%2 MB; at most %3 MB).")
                       .arg(path)
                       .arg(static_cast<double>(st.st_size) / (1 << 20), 0, 'f', 1)
                       .arg(maxBytes >> 20);
        ok = false;
    }
    // Cleared here and again on failure below, so a false result always comes with empty data,
    // whatever it held before.
    data->clear();
    char buf[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // An interrupted read is retried, and a read of 0 bytes marks the end of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *problem = QStringLiteral("%1 cannot be read.").arg(path);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (data->size() + n > maxBytes) {   // grew while it was read
            *problem = QStringLiteral("%1 is too large to show.").arg(path);
            ok = false;
        } else {
            data->append(buf, n);
        }
    }
    ::close(fd);
    if (!ok) data->clear();
    return ok;
}

namespace {

// Elements that hold nothing.
constexpr std::array<std::string_view, 16> kVoid = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                                     "link", "meta", "param", "source", "track", "wbr", "basefont", "frame"};

// A linear search that expects a lower-case tag, which HtmlNestingDepth supplies.
bool isVoid(std::string_view tag) {
    for (auto v : kVoid)
        if (v == tag) return true;
    return false;
}

using Names = std::span<const std::string_view>;

bool among(std::string_view name, Names names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::string_view kItem[] = {"li"}, kList[] = {"ul", "ol"};
constexpr std::string_view kTerm[] = {"dt", "dd"}, kTerms[] = {"dl"};
constexpr std::string_view kOption[] = {"option"}, kSelect[] = {"select"};
constexpr std::string_view kCell[] = {"td", "th"}, kRowScope[] = {"tr", "table"};
constexpr std::string_view kRow[] = {"tr"}, kRowGroupScope[] = {"table", "tbody", "thead", "tfoot"};
constexpr std::string_view kRowGroup[] = {"tbody", "thead", "tfoot"}, kTable[] = {"table"};
constexpr std::string_view kParagraph[] = {"p"};
constexpr std::string_view kParagraphScope[] = {"td", "th", "table", "li", "div", "blockquote", "body"};
constexpr std::string_view kBlocks[] = {"p",  "div", "table", "ul", "ol", "dl",         "h1",     "h2",  "h3",
                                        "h4", "h5",  "h6",    "pre", "hr", "blockquote", "center", "form"};

// A start tag `tag` ends an open element whose end tag may be left out: the nearest one of
// `closes` above the nearest `boundary` (a list item ends at the next item of its list, a cell
// at the next cell of its row, a paragraph at the next block).
void endImplicitly(std::vector<std::string>& open, std::string_view tag) {
    // The start tag chooses which open element it may end and where the search stops; any tag not
    // listed ends nothing.
    Names closes, boundary;
    if (tag == "li") closes = kItem, boundary = kList;
    else if (tag == "dt" || tag == "dd") closes = kTerm, boundary = kTerms;
    else if (tag == "option") closes = kOption, boundary = kSelect;
    else if (tag == "td" || tag == "th") closes = kCell, boundary = kRowScope;
    else if (tag == "tr") closes = kRow, boundary = kRowGroupScope;
    else if (among(tag, kRowGroup)) closes = kRowGroup, boundary = kTable;
    else if (among(tag, kBlocks)) closes = kParagraph, boundary = kParagraphScope;
    else return;
    // Scans from the innermost element. With open = [body, ul, li, b], a new "li" passes "b",
    // finds "li" and cuts the stack to [body, ul]. If a "ul" is met first, the outer list's item
    // stays open.
    for (size_t k = open.size(); k-- > 0;) {
        if (among(open[k], boundary)) return;
        if (among(open[k], closes)) {
            open.resize(k);
            return;
        }
    }
}

} // namespace

// Keeps a stack of open element names: start tags push, end tags pop back to their match, and the
// depth is the stack's largest size. The loop stops once deepest passes limit, so with limit 100
// the result is at most 101, and a huge page is scanned only until it is known to be too deep.
int HtmlNestingDepth(const QByteArray& html, int limit) {
    std::vector<std::string> open;
    int deepest = 0;
    const char* p = html.constData();
    const char* end = p + html.size();
    while (p < end && deepest <= limit) {
        const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!lt) break;
        p = lt + 1;
        // A comment is skipped past its "-->" and any other "<!" construct to its '>', so tags
        // inside them are not counted; an unclosed one ends the scan.
        if (p < end && *p == '!') {   // a comment or doctype
            const bool comment = end - p >= 3 && p[1] == '-' && p[2] == '-';
            const char* close = comment ? static_cast<const char*>(memmem(p, static_cast<size_t>(end - p), "-->", 3))
                                        : static_cast<const char*>(std::memchr(p, '>', static_cast<size_t>(end - p)));
            p = close ? close + 1 : end;
            continue;
        }
        const bool closing = p < end && *p == '/';
        if (closing) ++p;
        std::string name;
        // Lower-casing makes "<LI>" and "<li>" match. A name stops at the first character that is
        // not a letter, digit, '-' or ':'.
        while (p < end && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '-' || *p == ':'))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p++)));
        // The rest of the tag, quoted attribute values included.
        char quote = 0;
        bool selfClosing = false;
        // A '>' inside a quoted attribute value does not end the tag; an unterminated quote runs
        // to the end of the input.
        for (; p < end; ++p) {
            if (quote) {
                if (*p == quote) quote = 0;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p == '>') {
                selfClosing = p[-1] == '/';
                ++p;
                break;
            }
        }
        // Text such as "a < b" yields no name and opens nothing.
        if (name.empty()) continue;
        if (closing) {
            // An end tag closes its nearest open match and everything inside it; an end tag with
            // no match is ignored.
            for (size_t k = open.size(); k-- > 0;)
                if (open[k] == name) {
                    open.resize(k);
                    break;
                }
            continue;
        }
        // Implicit ends come before the void check, so "<hr>" still ends an open paragraph.
        endImplicitly(open, name);
        if (isVoid(name) || selfClosing) continue;
        // The element is still pushed while p jumps to its end tag, so nothing inside a script or
        // style is counted; a later pass pops it at that end tag.
        if (name == "script" || name == "style") {   // raw text up to the matching end tag
            const std::string endTag = "</" + name;
            const QByteArray rest = QByteArray::fromRawData(p, end - p).toLower();
            const qsizetype at = rest.indexOf(endTag.c_str());
            p = at < 0 ? end : p + at;
        }
        open.push_back(name);
        deepest = std::max(deepest, static_cast<int>(open.size()));
    }
    return deepest;
}

QByteArray PreparePage(const QByteArray& html, QString* problem) {
    problem->clear();
    // A depth just over the limit is enough to refuse, which matches the early stop in
    // HtmlNestingDepth.
    if (HtmlNestingDepth(html) > kMaxHtmlNesting) {
        *problem = QStringLiteral("The page nests its elements more than %1 deep, far beyond any appendix page; it "
                                  "is not shown.")
                       .arg(kMaxHtmlNesting);
        return {};
    }
    // Latin-1 keeps every byte as it is, whatever the page's own encoding.
    static const QRegularExpression refused(
        QStringLiteral(R"re(((?:href|src)\s*=\s*["']?\s*)((?:file|data|javascript)\s*:))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromLatin1(html);
    // The captured attribute text is kept and the prefix inserted before the scheme:
    // href="javascript:go()" becomes href="refused:javascript:go()", which a click then reports
    // instead of following.
    text.replace(refused, QStringLiteral("\\1") + QLatin1String(kRefusedScheme) + QStringLiteral(":\\2"));
    return text.toLatin1();
}

QString FileInsideRoots(const QUrl& url, const QStringList& roots, QString* problem) {
    if (!url.isLocalFile()) {
        *problem = QStringLiteral("Only the appendix pages themselves are shown here.");
        return {};
    }
    const QString path = url.toLocalFile();
    const QString real = QFileInfo(path).canonicalFilePath();   // links followed; empty when missing
    if (real.isEmpty()) {
        *problem = QStringLiteral("%1 does not exist.").arg(path);
        return {};
    }
    // A root matches only as a whole folder. With root /pages, /pages/a.htm is inside but
    // /pages2/a.htm is not. A root already ending in '/' (such as "/") gets no second one. Roots
    // that do not exist are skipped, and an empty list refuses every file.
    for (const QString& root : roots) {
        const QString base = QFileInfo(root).canonicalFilePath();
        if (!base.isEmpty() && (real == base || real.startsWith(base.endsWith('/') ? base : base + '/'))) return real;
    }
    *problem = QStringLiteral("The link leads outside the appendix pages (%1); it is not followed.").arg(path);
    return {};
}

} // namespace appendices
