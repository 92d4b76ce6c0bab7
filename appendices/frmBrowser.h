// The appendix browser: a toolbar of fixed pages and actions over a view of local HTML pages.
#pragma once
#include "appendices/OrvaneLauncher.h"
#include "appendices/WebConfig.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <QWidget>

class QAction;
class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;
class QToolBar;

namespace appendices {

class frmBrowser : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString currentDir;   // local pages resolve here first
        QString pagesDir;     // then in the pages shipped with the program
        QString orvaneProgram;
        WebConfig web;
    };
    explicit frmBrowser(Setup setup, QWidget* parent = nullptr);

    QToolBar* Toolbar1 = nullptr;
    QTextBrowser* brwWebBrowser = nullptr;

    // The toolbar's action: chosen by the caption, compared exactly; other captions and greyed-out
    // buttons do nothing.
    void Toolbar1_ButtonClick(const QString& caption);

    // The toolbar button of that caption, or null.
    QAction* ToolbarButton(const QString& caption) const;

    // Opens a local page by the path rule; a page that does not exist leaves the view unchanged.
    bool OpenLocalPage(const QString& page);

    // The page shown now (a local file, or empty for a message or a downloaded page).
    QUrl CurrentSource() const;

    const OrvaneLauncher& Launcher() const { return launcher_; }

    // Tests replace the message box and the system browser.
    std::function<void(const QString& title, const QString& text)> warn;
    std::function<bool(const QUrl&)> openExternally;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutView();
    void startOrActivate();
    // A clicked link: web addresses go to the system's browser, links between the pages stay in
    // the view, anything else is refused with a message.
    void followLink(const QUrl& url);
    void openWebPage(const QUrl& url);
    void requestUpdatePage();
    void showUnreachable(const QUrl& url, const QString& reason);
    void stopTransfer();

    Setup setup_;
    OrvaneLauncher launcher_;
    QNetworkAccessManager* net_ = nullptr;
    QPointer<QNetworkReply> pending_;
    bool warned_ = false;   // the settings' warning has been shown
};

} // namespace appendices
