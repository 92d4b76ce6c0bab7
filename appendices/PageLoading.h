// Loading appendix pages safely.  The pages come from the current folder first, so a page folder
// may be hostile: only regular files of bounded size are read, never waiting on a pipe or device;
// a document nested deeper than any real page is refused before the view lays it out; links and
// images stay inside the pages' folders; file:, data: and javascript: addresses are not followed.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace appendices {

inline constexpr qint64 kMaxPageBytes = 4 << 20;    // the largest generated page is a few hundred kB
inline constexpr qint64 kMaxImageBytes = 8 << 20;
inline constexpr int kMaxHtmlNesting = 100;         // the generated pages nest about ten deep

// The scheme links to refused addresses are rewritten to, so a click on one can be reported.
inline constexpr char kRefusedScheme[] = "refused";

// Reads the regular file `path` of at most `maxBytes` into `data`.  Opening never waits (a pipe
// with no writer would block for ever); a folder, pipe, device, missing, unreadable or oversized
// file gives false and the reason in `problem`.
bool ReadBoundedFile(const QString& path, qint64 maxBytes, QByteArray* data, QString* problem);

// The deepest nesting of elements in `html`, counted as a browser builds its tree: void elements
// (br, img ...) hold nothing, and an element whose end tag may be left out (p, li, td, tr,
// option ...) ends where the next of its kind or its parent's end begins.  Counting stops past
// `limit`.
int HtmlNestingDepth(const QByteArray& html, int limit = kMaxHtmlNesting);

// Makes a page's text fit to show: empty `problem` and the text with every href or src to a
// file:, data: or javascript: address rewritten to the refused scheme; or a sentence in `problem`
// when the page nests deeper than kMaxHtmlNesting.
QByteArray PreparePage(const QByteArray& html, QString* problem);

// The local file `url` (already resolved against the page) names when it lies inside one of the
// folders `roots`, symbolic links followed; otherwise empty, with the reason in `problem`.
QString FileInsideRoots(const QUrl& url, const QStringList& roots, QString* problem);

} // namespace appendices
