/*
 * Shows the help pages in a top-level window: a text-only toolbar (Contents, Back, Forward) above
 * a QTextBrowser that reads pages from the help folder. TopicFile picks the page for a context id,
 * falling back to contents.html. ShowTopic loads that page, or writes a "not installed" notice
 * when there is none. currentFile_ follows the browser whenever it moves to a local file,
 * including by link or history.
 */
#include "shell/frmHelp.h"

#include "ui/KeyboardConventions.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

frmHelp::frmHelp(const QString& helpDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window), directory_(helpDirectory) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Orvane Help"));
    resize(640, 520);
    ui::CloseOnEscape(*this);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    // Links that are not local files are passed to the desktop instead of being loaded here.
    browser_->setOpenExternalLinks(true);
    // Lets relative links and images in a page resolve inside the help folder.
    browser_->setSearchPaths({directory_});

    QAction* contents = bar->addAction(QStringLiteral("&Contents"));
    QAction* back = bar->addAction(QStringLiteral("&Back"));
    QAction* forward = bar->addAction(QStringLiteral("&Forward"));
    // Both start disabled; the browser's history signals connected below enable them once there is
    // somewhere to go.
    back->setEnabled(false);
    forward->setEnabled(false);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Context id 0 always means the contents page, since TopicFile skips ids at or below zero.
    connect(contents, &QAction::triggered, this, [this] { ShowTopic(0); });
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // Pages reached by links and Back/Forward update currentFile_ here. A non-local URL leaves
        // it unchanged.
        if (url.isLocalFile()) currentFile_ = url.toLocalFile();
    });

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(bar);
    col->addWidget(browser_);
}

QString frmHelp::TopicFile(const QString& helpDirectory, int contextId) {
    if (contextId > 0) {
        // For example, id 42 tries "<folder>/ctx42.html"; if that is not a file, the contents page
        // is used.
        QFileInfo topic(helpDirectory + QStringLiteral("/ctx%1.html").arg(contextId));
        if (topic.isFile()) return topic.absoluteFilePath();
    }
    QFileInfo contents(helpDirectory + QStringLiteral("/contents.html"));
    // An empty result means not even the contents page exists, and ShowTopic then reports help as
    // not installed.
    return contents.isFile() ? contents.absoluteFilePath() : QString();
}

void frmHelp::ShowTopic(int contextId) {
    const QString file = TopicFile(directory_, contextId);
    if (file.isEmpty()) {
        // Cleared so that CurrentFile names no page once the notice replaces it.
        currentFile_.clear();
        browser_->setHtml(QStringLiteral("<h2>Help is not installed</h2><p>The help pages were not found in %1.</p>")
                              .arg(directory_.toHtmlEscaped()));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(file));
    currentFile_ = file;
}
