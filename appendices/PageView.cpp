#include "appendices/PageView.h"

#include "appendices/PageLoading.h"

#include <QImage>
#include <QTextDocument>

namespace appendices {

PageView::PageView(QWidget* parent) : QTextBrowser(parent) {}

QVariant PageView::loadResource(int type, const QUrl& name) {
    QUrl url = name;
    if (url.isRelative()) {
        const QUrl base = document()->baseUrl().isEmpty() ? source() : document()->baseUrl();
        url = base.resolved(name);
    }
    const bool page = type == QTextDocument::HtmlResource;
    auto refusedPage = [](const QString& problem) {
        return QVariant(QStringLiteral("<h2>The page cannot be shown</h2><p>%1</p>"
                                       "<p>Use <b>Home</b> to return to the appendices.</p>")
                            .arg(problem.toHtmlEscaped()));
    };
    // A refused image or style sheet is answered with an empty one: answering nothing would let
    // the document read the file by itself, without any of the checks (and for ever on /dev/zero).
    auto nothing = [type] {
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return QVariant(blank);
        }
        return QVariant(QStringLiteral(" "));
    };
    // Web, data: and refused addresses load nothing here (web pages open in the system's browser).
    if (!url.isLocalFile()) return page ? refusedPage(QStringLiteral("Only the appendix pages are shown here.")) : nothing();
    QString problem;
    const QString file = FileInsideRoots(url, roots, &problem);
    QByteArray data;
    if (file.isEmpty() || !ReadBoundedFile(file, page ? kMaxPageBytes : kMaxImageBytes, &data, &problem))
        return page ? refusedPage(problem) : nothing();
    if (!page) return data;
    const QByteArray text = PreparePage(data, &problem);
    return problem.isEmpty() ? QVariant(text) : refusedPage(problem);
}

} // namespace appendices
