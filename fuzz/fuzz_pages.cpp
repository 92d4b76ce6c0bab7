// Appendix page loading over arbitrary page texts: the page checks either refuse a text (too
// deeply nested) or let through one the text document parses and lays out without trouble, with
// every file:, data: and javascript: address rewritten.
#include "appendices/PageLoading.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {
void Application() {
    static int argc = 1;
    static char name[] = "fuzz_pages";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Application();
    const QByteArray html(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString problem;
    const QByteArray page = appendices::PreparePage(html, &problem);
    if (!problem.isEmpty()) {
        if (appendices::HtmlNestingDepth(html) <= appendices::kMaxHtmlNesting) std::abort();   // refused for no reason
        return 0;
    }
    static const QRegularExpression open(QStringLiteral(R"re((?:href|src)\s*=\s*["']?\s*(?:file|data|javascript)\s*:)re"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (QString::fromLatin1(page).contains(open)) std::abort();   // an address that should have been rewritten
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(page));
    doc.setTextWidth(600);
    (void)doc.size();
    return 0;
}
