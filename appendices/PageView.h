// The view of appendix pages: a text browser whose pages, images and style sheets come only from
// the pages' folders and pass the checks of PageLoading (regular files of bounded size, bounded
// nesting, no file:, data: or javascript: addresses).
#pragma once
#include <QStringList>
#include <QTextBrowser>

namespace appendices {

class PageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // The folders pages, images and style sheets may come from.
    QStringList roots;

    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace appendices
