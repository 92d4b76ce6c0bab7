/*
 * The appendix browser's main window: a toolbar above a PageView. Toolbar actions are dispatched
 * by caption to local pages, the history, the launcher or the web. Local links stay in the view
 * after the folder check. Web addresses are probed with a HEAD request and opened in the system's
 * browser only when the site answers. The update page is fetched here with the account. Each new
 * page or transfer first aborts the reply held in pending_, so a late reply cannot overwrite the
 * view.
 */
#include "appendices/frmBrowser.h"

#include "appendices/LocalPath.h"
#include "appendices/PageLoading.h"
#include "appendices/PageView.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

namespace appendices {

namespace {

// A 540-twip toolbar becomes 36 px, and the 10000 × 7000-twip window becomes 666 × 466 px after
// integer division.
constexpr int kTwipsPerPixel = 15;  // 1440 twips per inch at 96 logical dpi
constexpr int kToolbarHeightTwips = 540;
constexpr int kWidthTwips = 10000;
constexpr int kHeightTwips = 7000;
// Timeout for both the HEAD probe and the update request.
constexpr int kWebTimeoutMs = 8000;

// The caption is also the key Toolbar1_ButtonClick dispatches on and part of the action's object
// name ("btnHome"), so a caption must change in both places.
struct Button {
    const char* caption;
    const char* tooltip;
    QStyle::StandardPixmap icon;
};

// In the order they stand on the toolbar.
const Button kButtons[] = {
    {"Home", "Appendices main page", QStyle::SP_DirHomeIcon},
    {"Back", "Go to the previous page", QStyle::SP_ArrowBack},
    {"Forward", "Go to the next page", QStyle::SP_ArrowForward},
    {"Stop", "Stop the transfer", QStyle::SP_BrowserStop},
    {"List", "List of all appendices tables", QStyle::SP_FileDialogListView},
    {"Find", "Lookup reference for all tables", QStyle::SP_FileDialogContentsView},
    {"Units", "Unit conversion tables", QStyle::SP_FileDialogDetailedView},
    {"Figures", "View all chapter figures", QStyle::SP_DesktopIcon},
    {"Orvane", "Run / Install the Orvane program", QStyle::SP_ComputerIcon},
    {"Web", "Goto the Travimo web site", QStyle::SP_DriveNetIcon},
    {"Links", "Useful links", QStyle::SP_FileLinkIcon},
    {"Update", "Goto the Travimo updates web page", QStyle::SP_BrowserReload},
    {"Help", "Help menus", QStyle::SP_DialogHelpButton},
};


} // namespace

frmBrowser::frmBrowser(Setup setup, QWidget* parent)
    : QWidget(parent),
      setup_(std::move(setup)),
      launcher_(setup_.orvaneProgram, setup_.currentDir),
      net_(new QNetworkAccessManager(this)) {
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Orvane lookup tool"));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setMovable(false);
    for (const Button& b : kButtons) {
        QAction* a = Toolbar1->addAction(style()->standardIcon(b.icon), QString::fromUtf8(b.caption));
        a->setToolTip(QString::fromUtf8(b.tooltip));
        a->setObjectName(QStringLiteral("btn") + a->text());
        // The action's current text is passed at click time, so dispatch follows the caption.
        connect(a, &QAction::triggered, this, [this, a] { Toolbar1_ButtonClick(a->text()); });
    }
    // A web button without an address to open is greyed out, its tooltip saying which setting
    // would give it one.
    const std::pair<const char*, const QUrl*> webButtons[] = {
        {"Web", &setup_.web.home}, {"Links", &setup_.web.links}, {"Update", &setup_.web.update}};
    for (const auto& [caption, url] : webButtons) {
        QAction* a = ToolbarButton(QString::fromLatin1(caption));
        // Buttons with a usable address are left alone, and a caption with no action gives null
        // and is skipped.
        if (!a || IsWebAddress(*url)) continue;
        a->setEnabled(false);
        // The setting's name follows from which member the pointer addresses.
        const char* key = url == &setup_.web.home ? "home" : url == &setup_.web.links ? "links" : "update";
        a->setToolTip(QStringLiteral("%1 (no address is configured: set %2= in the [web] section of %3)")
                          .arg(a->toolTip(), QLatin1String(key), UserConfigFile()));
    }

    auto* view = new PageView(this);
    // The current folder comes first, then the shipped pages; an empty entry is removed so it
    // never counts as a root.
    view->roots = {setup_.currentDir, setup_.pagesDir};
    view->roots.removeAll(QString());
    brwWebBrowser = view;
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // With both off, QTextBrowser navigates nowhere by itself, and every click reaches followLink
    // through anchorClicked.
    brwWebBrowser->setOpenLinks(false);
    brwWebBrowser->setOpenExternalLinks(false);
    // Links between our pages stay in the view; links to the web go to the system's browser.
    connect(brwWebBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { followLink(url); });
    // followLink, openWebPage, requestUpdatePage and startOrActivate reach the system's browser
    // and message boxes only through these two members.
    openExternally = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    warn = [this](const QString& title, const QString& text) { QMessageBox::warning(this, title, text); };

    const int toolbarPx = kToolbarHeightTwips / kTwipsPerPixel;
    // At least 36 px, but the toolbar grows to its size hint so its buttons are not clipped.
    Toolbar1->setFixedHeight(std::max(toolbarPx, Toolbar1->sizeHint().height()));
    resize(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel);
    // The window is centred on the primary screen's available area; without a screen it keeps its
    // position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // No layout manager is used, so the geometry is set by hand here and on every resize.
    layoutView();
    OpenLocalPage(QStringLiteral("Index.htm"));
}

void frmBrowser::layoutView() {
    const int bar = Toolbar1->height();
    Toolbar1->setGeometry(0, 0, width(), bar);
    // The view is placed only when there is room under the toolbar; otherwise it keeps its last
    // geometry.
    if (height() - bar > 0) brwWebBrowser->setGeometry(0, bar, width(), height() - bar);
}

void frmBrowser::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutView();
}

bool frmBrowser::OpenLocalPage(const QString& page) {
    // Returns false, leaving the view unchanged, when neither the current folder nor the shipped
    // pages hold the page.
    const QString path = ResolvePage(setup_.currentDir, setup_.pagesDir, page);
    if (!QFileInfo(path).isFile()) return false;
    // Aborting first keeps a web reply that finishes later from replacing the local page.
    stopTransfer();
    brwWebBrowser->setSource(QUrl::fromLocalFile(path));
    return true;
}

void frmBrowser::followLink(const QUrl& url) {
    const QString title = QStringLiteral("Link not followed");
    // Web addresses go out first, rewritten links are reported, other schemes are refused, and
    // only local files reach the folder check.
    if (IsWebAddress(url)) {
        openWebPage(url);
    } else if (url.scheme() == QLatin1String(kRefusedScheme)) {
        // For "refused:javascript:go()" the path is "javascript:go()"; left(200) bounds the
        // message.
        warn(title, QStringLiteral("Links to file:, data: and javascript: addresses are not followed (%1).")
                        .arg(url.path().left(200)));
    } else if (!url.isLocalFile()) {
        warn(title, QStringLiteral("Only links between the appendix pages and to web sites are followed (%1).")
                        .arg(url.toString(QUrl::RemoveUserInfo).left(200)));
    } else {
        QString problem;
        // Checked here too, so a link outside the folders gives a dialog and the view's source and
        // history stay unchanged.
        if (FileInsideRoots(url, static_cast<PageView*>(brwWebBrowser)->roots, &problem).isEmpty()) {
            warn(title, problem);
            return;
        }
        stopTransfer();
        brwWebBrowser->setSource(url);
    }
}

QUrl frmBrowser::CurrentSource() const {
    return brwWebBrowser->source();
}

QAction* frmBrowser::ToolbarButton(const QString& caption) const {
    for (QAction* a : Toolbar1->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

void frmBrowser::Toolbar1_ButtonClick(const QString& caption) {
    // A greyed-out button does nothing, however it is pressed.
    if (const QAction* a = ToolbarButton(caption); a && !a->isEnabled()) return;
    if (caption == QLatin1String("Home")) OpenLocalPage(QStringLiteral("Index.htm"));
    else if (caption == QLatin1String("Back")) brwWebBrowser->backward();
    else if (caption == QLatin1String("Forward")) brwWebBrowser->forward();
    else if (caption == QLatin1String("Stop")) stopTransfer();
    else if (caption == QLatin1String("List")) OpenLocalPage(QStringLiteral("tablist.htm"));
    else if (caption == QLatin1String("Find")) OpenLocalPage(QStringLiteral("contents.htm"));
    else if (caption == QLatin1String("Units")) OpenLocalPage(QStringLiteral("conv\\conv.htm"));
    else if (caption == QLatin1String("Figures")) OpenLocalPage(QStringLiteral("ChapterGraphics\\ChapterGraphics.htm"));
    else if (caption == QLatin1String("Orvane")) startOrActivate();
    else if (caption == QLatin1String("Web")) openWebPage(setup_.web.home);
    else if (caption == QLatin1String("Links")) openWebPage(setup_.web.links);
    else if (caption == QLatin1String("Update")) requestUpdatePage();
    else if (caption == QLatin1String("Help")) OpenLocalPage(QStringLiteral("help\\help.htm"));
}

void frmBrowser::startOrActivate() {
    // StartOrActivate blocks while it waits for answers (by default up to 8 s for the program
    // started here and 2 s for each other one), so a busy cursor is shown until it returns.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const auto outcome = launcher_.StartOrActivate();
    QGuiApplication::restoreOverrideCursor();
    // Only a failed start is reported; Started and Activated show nothing.
    if (outcome == OrvaneLauncher::Outcome::Failed)
        warn(QStringLiteral("Unable to start Orvane"), QStringLiteral("The Orvane program cannot be found."));
}

void frmBrowser::showUnreachable(const QUrl& url, const QString& reason) {
    // Shown like a browser shows it: a page of its own in the view, the address without any account.
    const QString address = url.isEmpty() ? QStringLiteral("(no address is configured)")
                                          : url.toString(QUrl::RemoveUserInfo).toHtmlEscaped();
    brwWebBrowser->setHtml(QStringLiteral("<h2>The page cannot be reached</h2>"
                                          "<p>%1</p><p>%2</p>"
                                          "<p>Check the network connection, or use <b>Home</b> to return to the "
                                          "appendices, which need no network.</p>")
                               .arg(address, reason.toHtmlEscaped()));
}

void frmBrowser::stopTransfer() {
    // An aborted reply finishes with OperationCanceledError, which both reply handlers ignore, so
    // stopping shows nothing.
    if (pending_) pending_->abort();
}

// The web pages open in the system's browser once the site answers; without an answer the view
// says so instead of leaving the user waiting for a browser that shows an error of its own.
void frmBrowser::openWebPage(const QUrl& url) {
    if (!IsWebAddress(url)) {
        showUnreachable(url, QStringLiteral("The address is not a web address."));
        return;
    }
    stopTransfer();
    QNetworkRequest request(url);
    request.setTransferTimeout(kWebTimeoutMs);
    // A HEAD request probes the site without downloading the page; only its error state is used.
    QNetworkReply* reply = net_->head(request);
    pending_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        // deleteLater, because the reply is still emitting finished.
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError) {
            // Any answer without a network error opens the address. A browser that cannot be
            // started, or a site that does not answer, is reported in the view.
            if (!openExternally(url)) showUnreachable(url, QStringLiteral("No web browser could be started."));
        } else if (reply->error() != QNetworkReply::OperationCanceledError) {
            showUnreachable(url, QStringLiteral("The site did not answer."));
        }
    });
}

// The update page is requested here, with the account in the authentication header (never in
// the address), and shown in the view.  The account goes to the configured address only: never
// over plain http to another machine, and no redirect is followed, so it cannot be carried to a
// site the update address sends the request on to.
void frmBrowser::requestUpdatePage() {
    const QUrl url = setup_.web.update;
    if (!IsWebAddress(url)) {
        showUnreachable(url, QStringLiteral("The address is not a web address."));
        return;
    }
    // The settings warning is shown once per window, on the first update request.
    if (!setup_.web.warning.isEmpty() && !warned_) {
        warned_ = true;
        warn(QStringLiteral("Update account"), setup_.web.warning);
    }
    // Whether there is an account depends on the user name alone; a user with an empty password is
    // still sent.
    const bool account = !setup_.web.updateUser.isEmpty();
    // Refused before any request is made, so the credentials are never sent to a remote host over
    // plain http.
    if (account && !AccountMayGoTo(url)) {
        showUnreachable(url, QStringLiteral("The update address does not use https, so the account is not sent over "
                                            "the network unencrypted. Use an https:// address."));
        return;
    }
    stopTransfer();
    QNetworkRequest request(url);
    request.setTransferTimeout(kWebTimeoutMs);
    // With the manual policy, the reply carries the redirect target instead of following it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (account)
        request.setRawHeader("Authorization", BasicAuthorization(setup_.web.updateUser, setup_.web.updatePassword));
    QNetworkReply* reply = net_->get(request);
    pending_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        const QVariant redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (redirect.isValid()) {
            // The target may be relative, so it is resolved against the requested address; the
            // query is left out of what is shown.
            const QUrl target = url.resolved(redirect.toUrl());
            showUnreachable(url, QStringLiteral("The update site sends the request on to %1; it is not followed, so the "
                                                "account stays with the configured address.")
                                     .arg(target.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        } else if (reply->error() == QNetworkReply::NoError) {
            // The body is decoded as UTF-8 and shown as HTML in the view.
            brwWebBrowser->setHtml(QString::fromUtf8(reply->readAll()));
        } else if (reply->error() == QNetworkReply::AuthenticationRequiredError) {
            // A 401 answer gives AuthenticationRequiredError.
            showUnreachable(url, QStringLiteral("The update site refused the account in your settings file."));
        } else if (reply->error() != QNetworkReply::OperationCanceledError) {
            showUnreachable(url, QStringLiteral("The site did not answer."));
        }
    });
}

} // namespace appendices
