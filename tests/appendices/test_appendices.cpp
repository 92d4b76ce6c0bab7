// The appendix browser: the page path rule, navigation, starting and activating Orvane, the web
// account kept out of sight, and the generated pages free of broken links.
#include "appendices/LocalPath.h"
#include "appendices/OrvaneLauncher.h"
#include "appendices/PageLoading.h"
#include "appendices/WebConfig.h"
#include "appendices/frmBrowser.h"
#include "core/RuntimeDirectory.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextBrowser>
#include <QThread>
#include <QToolBar>

#include <atomic>
#include <csignal>

#include <sys/stat.h>

using namespace appendices;

namespace {

// The tests' own socket folder: an Orvane of another test or of the user running at the same time
// must not be the one the launcher finds, nor find ours.  The programs started inherit it.
void privateSocketFolder() {
    // A static object, not a pointer: the folder is removed at exit and nothing is left behind.
    static QTemporaryDir folder(QDir::tempPath() + "/appendices-test-XXXXXX");  // mode 0700
    static const bool set = qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    (void)set;
}

QApplication* app() {
    privateSocketFolder();
    static int argc = 1;
    static char name[] = "test_appendices";
    static char* argv[] = {name, nullptr};
    static QApplication* a = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    return a;
}

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

void waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// A local web server that records what it is sent into `got` and gives every request `answer`.
void serve(QTcpServer& server, QByteArray& got, const QByteArray& answer) {
    QObject::connect(&server, &QTcpServer::newConnection, [&server, &got, answer] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [&got, s, answer] {
            got += s->readAll();
            if (!got.contains("\r\n\r\n")) return;
            s->write(answer);
            s->disconnectFromHost();
        });
    });
}

frmBrowser::Setup setupIn(const QString& dir, const QString& pagesDir = {}) {
    frmBrowser::Setup s;
    s.currentDir = dir;
    s.pagesDir = pagesDir;
    s.orvaneProgram = dir + "/no-such-program";
    return s;
}

} // namespace

TEST(AppendixPaths, JoinsWithOneSeparatorAtARootAndElsewhere) {
    struct Case {
        const char* dir;
        const char* page;
        const char* expected;
    } cases[] = {
        {"/", "Index.htm", "/Index.htm"},
        {"/home/student", "Index.htm", "/home/student/Index.htm"},
        {"/home/student/", "tablist.htm", "/home/student/tablist.htm"},
        {"/srv", "conv\\conv.htm", "/srv/conv/conv.htm"},
        {"/", "ChapterGraphics\\ChapterGraphics.htm", "/ChapterGraphics/ChapterGraphics.htm"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalPath(c.dir, c.page), QString(c.expected)) << c.dir << " + " << c.page;
}

TEST(AppendixPaths, CurrentDirectoryFirstThenTheShippedPages) {
    QTemporaryDir cwd, shipped;
    writeFile(shipped.path() + "/Index.htm", "<p>shipped</p>");
    writeFile(shipped.path() + "/help/help.htm", "<p>help</p>");
    writeFile(cwd.path() + "/Index.htm", "<p>local</p>");
    EXPECT_EQ(ResolvePage(cwd.path(), shipped.path(), "Index.htm"), cwd.path() + "/Index.htm");
    EXPECT_EQ(ResolvePage(cwd.path(), shipped.path(), "help\\help.htm"), shipped.path() + "/help/help.htm");
    // Nowhere: the path under the current directory (the view then stays as it was).
    EXPECT_EQ(ResolvePage(cwd.path(), shipped.path(), "tablist.htm"), cwd.path() + "/tablist.htm");
}

TEST(AppendixBrowser, ToolbarInTheOrderOfTheTableWithTooltips) {
    app();
    QTemporaryDir dir;
    frmBrowser w(setupIn(dir.path()));
    const QStringList expected = {"Home", "Back", "Forward", "Stop", "List", "Find", "Units",
                                  "Figures", "Orvane", "Web", "Links", "Update", "Help"};
    QStringList captions;
    for (QAction* a : w.Toolbar1->actions()) captions << a->text();
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(w.Toolbar1->actions().at(8)->toolTip(), "Run / Install the Orvane program");
    EXPECT_EQ(w.windowTitle(), "Orvane lookup tool");
}

TEST(AppendixBrowser, OpensHomeOnStartAndNavigatesBackAndForward) {
    app();
    QTemporaryDir dir;
    writeFile(dir.path() + "/Index.htm", "<p>home</p>");
    writeFile(dir.path() + "/tablist.htm", "<p>list</p>");
    frmBrowser w(setupIn(dir.path()));
    const QUrl home = QUrl::fromLocalFile(dir.path() + "/Index.htm");
    EXPECT_EQ(w.CurrentSource(), home);

    w.Toolbar1_ButtonClick("Back");  // no history yet: nothing happens
    EXPECT_EQ(w.CurrentSource(), home);
    w.Toolbar1_ButtonClick("List");
    EXPECT_EQ(w.CurrentSource(), QUrl::fromLocalFile(dir.path() + "/tablist.htm"));
    w.Toolbar1_ButtonClick("Back");
    EXPECT_EQ(w.CurrentSource(), home);
    w.Toolbar1_ButtonClick("Forward");
    EXPECT_EQ(w.CurrentSource(), QUrl::fromLocalFile(dir.path() + "/tablist.htm"));

    // A missing page and an unknown caption leave the view as it is.
    w.Toolbar1_ButtonClick("Units");
    w.Toolbar1_ButtonClick("Home ");
    EXPECT_EQ(w.CurrentSource(), QUrl::fromLocalFile(dir.path() + "/tablist.htm"));
}

TEST(AppendixBrowser, AFreshWindowWithoutPagesShowsNothingAndGoesBackNowhere) {
    app();
    QTemporaryDir dir;
    frmBrowser w(setupIn(dir.path()));
    EXPECT_TRUE(w.CurrentSource().isEmpty());
    w.Toolbar1_ButtonClick("Back");
    w.Toolbar1_ButtonClick("Forward");
    w.Toolbar1_ButtonClick("Stop");
    EXPECT_TRUE(w.CurrentSource().isEmpty());
}

TEST(AppendixBrowser, MissingMainProgramIsReportedWithTheExactMessage) {
    app();
    QTemporaryDir dir;
    frmBrowser w(setupIn(dir.path()));
    QString title, text;
    w.warn = [&](const QString& t, const QString& m) { title = t, text = m; };
    w.Toolbar1_ButtonClick("Orvane");
    EXPECT_EQ(title, "Unable to start Orvane");
    EXPECT_EQ(text, "The Orvane program cannot be found.");
    EXPECT_EQ(w.Launcher().TaskId(), 0);
}

// Starts the real program (off-screen), activates it, and starts it again once it has ended.
TEST(AppendixLauncher, StartsOnceThenActivatesAndRestartsAfterItEnds) {
    app();
    QTemporaryDir dir;
    OrvaneLauncher launcher(ORVANE_PROGRAM, dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    ASSERT_EQ(launcher.StartOrActivate(), OrvaneLauncher::Outcome::Started);
    const qint64 first = launcher.TaskId();
    ASSERT_GT(first, 0);
    EXPECT_TRUE(ProcessAlive(first));

    // The second click waits out the splash and brings the same process forward.
    EXPECT_EQ(launcher.StartOrActivate(15000), OrvaneLauncher::Outcome::Activated);
    EXPECT_EQ(launcher.TaskId(), first);

    ::kill(static_cast<pid_t>(first), SIGTERM);
    waitFor([&] { return !ProcessAlive(first); }, 10000);
    ASSERT_FALSE(ProcessAlive(first));

    ASSERT_EQ(launcher.StartOrActivate(), OrvaneLauncher::Outcome::Started);
    const qint64 second = launcher.TaskId();
    EXPECT_NE(second, first);
    EXPECT_TRUE(ProcessAlive(second));
    ::kill(static_cast<pid_t>(second), SIGTERM);
    waitFor([&] { return !ProcessAlive(second); }, 10000);
}

namespace {

// An Orvane the user started on their own, as the launcher sees it: the activation socket of a
// running process (this one), in a thread of its own so that it answers while the launcher waits.
// It answers "ok" to "activate" when `answering`, and stays silent otherwise.
class FakeOrvane : public QThread {
public:
    explicit FakeOrvane(bool answering) : answering_(answering) {}
    ~FakeOrvane() override {
        quit();
        wait();
    }
    std::atomic<int> requests{0};
    std::atomic<bool> listening{false};

protected:
    void run() override {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        const QString name = QString::fromStdString(core::ActivationSocketPath(QCoreApplication::applicationPid()));
        QLocalServer::removeServer(name);
        if (!server.listen(name)) return;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
            QLocalSocket* client = server.nextPendingConnection();
            QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
                if (!client->canReadLine() || client->readLine().trimmed() != "activate") return;
                ++requests;
                if (answering_) client->write("ok\n"), client->flush();
            });
        });
        listening = true;
        exec();
        server.close();
    }

private:
    const bool answering_;
};

} // namespace

// A running Orvane the browser did not start is brought forward rather than a second one started;
// one that does not answer is given up after a bounded wait, and then the program is started.
TEST(AppendixLauncher, BringsForwardAnOrvaneStartedElsewhereBeforeStartingOne) {
    app();
    QTemporaryDir dir;
    for (const bool answering : {true, false}) {
        SCOPED_TRACE(answering ? "answering" : "silent");
        FakeOrvane running(answering);
        running.start();
        waitFor([&] { return running.listening.load(); }, 5000);
        ASSERT_TRUE(running.listening.load());

        OrvaneLauncher launcher(dir.path() + "/no-such-program", dir.path());
        QElapsedTimer clock;
        clock.start();
        const auto outcome = launcher.StartOrActivate(8000, 1000);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(running.requests.load(), 1);
        if (answering) {
            EXPECT_EQ(outcome, OrvaneLauncher::Outcome::Activated);
            EXPECT_EQ(launcher.TaskId(), QCoreApplication::applicationPid());
        } else {
            // Nobody came forward, so it tries to start the program, which is not there.
            EXPECT_EQ(outcome, OrvaneLauncher::Outcome::Failed);
            EXPECT_EQ(launcher.TaskId(), 0);
        }
    }
    // A socket whose process has ended is passed over without a wait.
    const QString stale = QString::fromStdString(core::ActivationSocketPath(2147483646));
    QLocalServer leftover;
    ASSERT_TRUE(leftover.listen(stale));
    OrvaneLauncher launcher(dir.path() + "/no-such-program", dir.path());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(launcher.StartOrActivate(8000, 1000), OrvaneLauncher::Outcome::Failed);
    EXPECT_LT(clock.elapsed(), 500);
}

// Web, Links and Update are greyed out, with a tooltip saying which setting is missing, when the
// settings give them no address, and then do nothing even when pressed from code.  The settings
// shipped with the program name no site.
TEST(AppendixWeb, ButtonsWithoutAnAddressAreGreyedOut) {
    app();
    QTemporaryDir dir;
    const struct {
        QByteArray conf;
        bool web, links, update;
    } cases[] = {
        {"[web]\n", false, false, false},
        {"[web]\nhome=https://site.example/\n", true, true, true},
        {"[web]\nhome=not an address\nupdate=https://site.example/update.htm\n", false, false, true},
        {"[web]\nlinks=ftp://site.example/links.htm\n", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conf.toStdString());
        writeFile(dir.path() + "/appendices.conf", c.conf);
        frmBrowser::Setup s = setupIn(dir.path());
        s.web = WebConfig::Load(dir.path() + "/appendices.conf");
        frmBrowser w(s);
        bool browserStarted = false, warned = false;
        w.openExternally = [&](const QUrl&) { return browserStarted = true; };
        w.warn = [&](const QString&, const QString&) { warned = true; };
        const std::pair<const char*, bool> expected[] = {{"Web", c.web}, {"Links", c.links}, {"Update", c.update}};
        for (const auto& [caption, enabled] : expected) {
            QAction* a = w.ToolbarButton(caption);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->isEnabled(), enabled) << caption;
            EXPECT_EQ(a->toolTip().contains("no address is configured"), !enabled) << a->toolTip().toStdString();
            if (enabled) continue;
            EXPECT_TRUE(a->toolTip().contains(QString(caption) == "Web" ? "set home=" : QString("set %1=").arg(QString(caption).toLower())));
            w.brwWebBrowser->setHtml("<p>unchanged</p>");
            w.Toolbar1_ButtonClick(caption);
            QTest::qWait(50);
            EXPECT_EQ(w.brwWebBrowser->toPlainText(), "unchanged") << caption;
        }
        EXPECT_FALSE(browserStarted);
        EXPECT_FALSE(warned);
    }
    const WebConfig shipped = WebConfig::Load(ORVANE_SOURCE_DIR "/appendices/appendices.conf");
    EXPECT_TRUE(shipped.home.isEmpty() && shipped.links.isEmpty() && shipped.update.isEmpty())
        << shipped.home.toString().toStdString();
}

TEST(AppendixWeb, AccountNeverTravelsInTheAddress) {
    QTemporaryDir dir;
    writeFile(dir.path() + "/appendices.conf",
              "[web]\nhome=https://site.example/\nupdate=https://olduser:oldpass@site.example/update/update.htm\n");
    writeFile(dir.path() + "/user.conf", "[web]\nupdate_user=student\nupdate_password=s3cret-word\n");
    QFile::setPermissions(dir.path() + "/user.conf", QFile::ReadOwner | QFile::WriteOwner);
    const WebConfig c = WebConfig::Load(dir.path() + "/appendices.conf", dir.path() + "/user.conf");
    EXPECT_EQ(c.links.toString(), "https://site.example/links/links.htm");
    EXPECT_EQ(c.update.toString(), "https://site.example/update/update.htm");
    EXPECT_TRUE(c.update.userInfo().isEmpty());
    EXPECT_EQ(c.updateUser, "student");
    EXPECT_EQ(c.updatePassword, "s3cret-word");
    EXPECT_TRUE(c.warning.isEmpty()) << c.warning.toStdString();
    EXPECT_EQ(BasicAuthorization("student", "s3cret-word"), "Basic " + QByteArray("student:s3cret-word").toBase64());
}

// The file installed for every user holds no account (an account put there is ignored and
// reported); the user's own file may, and is reported when others can read it.
TEST(AppendixWeb, TheAccountComesOnlyFromThePrivateUserFile) {
    QTemporaryDir dir;
    const QString shipped = dir.path() + "/appendices.conf", user = dir.path() + "/user.conf";
    writeFile(shipped, "[web]\nhome=https://site.example/\nupdate_user=everyone\nupdate_password=shared-secret\n");
    WebConfig c = WebConfig::Load(shipped, user);   // no user file
    EXPECT_TRUE(c.updateUser.isEmpty());
    EXPECT_TRUE(c.updatePassword.isEmpty());
    EXPECT_TRUE(c.warning.contains("is ignored")) << c.warning.toStdString();
    EXPECT_FALSE(c.warning.contains("shared-secret"));

    writeFile(shipped, "[web]\nhome=https://site.example/\n");
    writeFile(user, "[web]\nupdate=https://mirror.example/u.htm\nupdate_user=me\nupdate_password=mine\n");
    QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    c = WebConfig::Load(shipped, user);
    EXPECT_EQ(c.update.toString(), "https://mirror.example/u.htm");
    EXPECT_EQ(c.updateUser, "me");
    EXPECT_TRUE(c.warning.contains("chmod 600")) << c.warning.toStdString();
    QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(WebConfig::Load(shipped, user).warning.isEmpty());

    // The shipped settings themselves carry no account.
    QFile conf(QStringLiteral(ORVANE_SOURCE_DIR "/appendices/appendices.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    const QByteArray text = conf.readAll();
    EXPECT_FALSE(QRegularExpression("^\\s*update_(user|password)\\s*=", QRegularExpression::MultilineOption)
                     .match(QString::fromUtf8(text)).hasMatch());
}

// The update page is fetched with an authentication header from a local server; the password
// is in no address, title, page or message.
TEST(AppendixWeb, UpdateRequestCarriesTheAccountInItsHeaderOnly) {
    app();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    serve(server, request,
          "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 27\r\nConnection: close\r\n\r\n"
          "<p>Orvane is up to date</p>");
    // Everything Qt reports meanwhile is kept, to be searched for the password.
    static QStringList messages;
    messages.clear();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });

    QTemporaryDir dir;
    frmBrowser::Setup s = setupIn(dir.path());
    s.web.update = QUrl(QString("http://127.0.0.1:%1/update/update.htm").arg(server.serverPort()));
    s.web.updateUser = "student";
    s.web.updatePassword = "s3cret-word";
    frmBrowser w(s);
    w.Toolbar1_ButtonClick("Update");
    waitFor([&] { return w.brwWebBrowser->toPlainText().contains("up to date"); }, 5000);
    EXPECT_TRUE(w.brwWebBrowser->toPlainText().contains("Orvane is up to date"));
    const QByteArray firstLine = request.left(request.indexOf("\r\n"));
    EXPECT_EQ(firstLine, "GET /update/update.htm HTTP/1.1");
    EXPECT_TRUE(request.contains("Authorization: Basic " + QByteArray("student:s3cret-word").toBase64()));
    EXPECT_FALSE(request.contains("s3cret-word"));  // only base64 in the header
    EXPECT_FALSE(w.windowTitle().contains("s3cret"));
    EXPECT_FALSE(w.CurrentSource().toString().contains("s3cret"));
    qInstallMessageHandler(nullptr);
    EXPECT_FALSE(messages.join('\n').contains("s3cret"));
}

// The update address answers with a redirect to another site: the account went to the configured
// address only, the other site hears nothing, and the view says why the page is not shown.
TEST(AppendixWeb, TheAccountNeverFollowsARedirect) {
    app();
    QTcpServer origin, elsewhere;
    ASSERT_TRUE(origin.listen(QHostAddress::LocalHost));
    ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHost));
    QByteArray toOrigin, toElsewhere;
    serve(origin, toOrigin,
          QString("HTTP/1.1 302 Found\r\nLocation: http://localhost:%1/collect\r\nContent-Length: 0\r\n"
                  "Connection: close\r\n\r\n").arg(elsewhere.serverPort()).toUtf8());
    serve(elsewhere, toElsewhere,
          "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\n<p>got</p>");

    QTemporaryDir dir;
    frmBrowser::Setup s = setupIn(dir.path());
    s.web.update = QUrl(QString("http://127.0.0.1:%1/update/update.htm").arg(origin.serverPort()));
    s.web.updateUser = "student";
    s.web.updatePassword = "s3cret-word";
    frmBrowser w(s);
    w.Toolbar1_ButtonClick("Update");
    waitFor([&] { return w.brwWebBrowser->toPlainText().contains("not followed"); }, 5000);
    waitFor([] { return false; }, 300);   // time for a request that should not come
    EXPECT_TRUE(toOrigin.contains("Authorization: Basic "));
    EXPECT_TRUE(toElsewhere.isEmpty()) << toElsewhere.toStdString();
    EXPECT_TRUE(w.brwWebBrowser->toPlainText().contains("not followed")) << w.brwWebBrowser->toPlainText().toStdString();
}

// With an account, an address that is not https (and not this machine) is refused before any
// request is made, with a message; without an account plain http is still fine for the page.
TEST(AppendixWeb, PlainHttpWithAnAccountIsRefused) {
    app();
    QTemporaryDir dir;
    frmBrowser::Setup s = setupIn(dir.path());
    s.web.update = QUrl("http://updates.example/update/update.htm");
    s.web.updateUser = "student";
    s.web.updatePassword = "s3cret-word";
    frmBrowser w(s);
    w.Toolbar1_ButtonClick("Update");
    EXPECT_TRUE(w.brwWebBrowser->toPlainText().contains("does not use https")) << w.brwWebBrowser->toPlainText().toStdString();
    EXPECT_FALSE(w.brwWebBrowser->toHtml().contains("s3cret"));

    EXPECT_TRUE(AccountMayGoTo(QUrl("https://updates.example/")));
    EXPECT_TRUE(AccountMayGoTo(QUrl("http://127.0.0.1:8080/")));
    EXPECT_TRUE(AccountMayGoTo(QUrl("http://[::1]/")));
    EXPECT_FALSE(AccountMayGoTo(QUrl("http://updates.example/")));
    EXPECT_FALSE(AccountMayGoTo(QUrl("http://127.0.0.1.updates.example/")));
    EXPECT_FALSE(AccountMayGoTo(QUrl("ftp://updates.example/")));
}

TEST(AppendixWeb, UnreachablePagesSaySo) {
    app();
    // A port that nobody listens on.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    QTemporaryDir dir;
    frmBrowser::Setup s = setupIn(dir.path());
    s.web.home = QUrl(QString("http://127.0.0.1:%1/").arg(port));
    s.web.update = QUrl(QString("http://127.0.0.1:%1/update/update.htm").arg(port));
    s.web.updateUser = "student";
    s.web.updatePassword = "s3cret-word";
    frmBrowser w(s);
    bool browserStarted = false;
    w.openExternally = [&](const QUrl&) { return browserStarted = true; };
    for (const char* button : {"Web", "Update"}) {
        w.brwWebBrowser->clear();
        w.Toolbar1_ButtonClick(button);
        waitFor([&] { return w.brwWebBrowser->toPlainText().contains("cannot be reached"); }, 10000);
        EXPECT_TRUE(w.brwWebBrowser->toPlainText().contains("The page cannot be reached")) << button;
        EXPECT_FALSE(w.brwWebBrowser->toHtml().contains("s3cret")) << button;
    }
    EXPECT_FALSE(browserStarted);
}

// Every generated page: each link and image resolves to a file, each anchor to a name on its page,
// and the view can show the page.
TEST(AppendixPages, NoBrokenLinkOrImage) {
    app();
    const QString root = ORVANE_PAGES;
    ASSERT_TRUE(QFileInfo(root + "/Index.htm").isFile());
    for (const char* fixed : {"tablist.htm", "contents.htm", "conv/conv.htm", "ChapterGraphics/ChapterGraphics.htm",
                              "help/help.htm", "sources.htm"})
        EXPECT_TRUE(QFileInfo(root + "/" + fixed).isFile()) << fixed;

    const QRegularExpression ref(R"re((href|src)="([^"]*)")re");
    int pages = 0, links = 0;
    QTextBrowser view;
    QDirIterator it(root, {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        ++pages;
        for (auto m = ref.globalMatch(html); m.hasNext();) {
            const auto match = m.next();
            const QString target = match.captured(2);
            ++links;
            ASSERT_FALSE(target.startsWith("http")) << file.toStdString() << ": " << target.toStdString();
            const QString path = target.section('#', 0, 0);
            const QString anchor = target.section('#', 1);
            const QString resolved = path.isEmpty() ? file : QFileInfo(file).dir().absoluteFilePath(path);
            EXPECT_TRUE(QFileInfo(resolved).isFile()) << file.toStdString() << " -> " << target.toStdString();
            if (match.captured(1) == "src") EXPECT_FALSE(QImage(resolved).isNull()) << resolved.toStdString();
            if (!anchor.isEmpty()) {
                QFile t(resolved);
                ASSERT_TRUE(t.open(QIODevice::ReadOnly));
                EXPECT_TRUE(t.readAll().contains(QString("name=\"%1\"").arg(anchor).toUtf8()))
                    << file.toStdString() << " -> " << target.toStdString();
            }
        }
        view.setSource(QUrl::fromLocalFile(file));
        EXPECT_FALSE(view.toPlainText().trimmed().isEmpty()) << file.toStdString();
        EXPECT_LT(HtmlNestingDepth(html.toUtf8()), kMaxHtmlNesting / 4) << file.toStdString();
    }
    EXPECT_GT(pages, 70);  // the fixed pages, the tables and the 60 weather sites
    EXPECT_GT(links, pages);
}

// Every figure is drawn at twice the resolution it is shown at, so its text and lines stay crisp
// when the page is zoomed or shown on a high-density screen.
TEST(AppendixPages, FiguresHoldTwiceThePixelsTheyAreShownWith) {
    const QString page = QStringLiteral(ORVANE_PAGES) + "/ChapterGraphics/ChapterGraphics.htm";
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QRegularExpression img(R"re(<img src="([^"]+)" width="(\d+)">)re");
    int figures = 0;
    for (auto m = img.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
        const auto match = m.next();
        const QImage picture(QFileInfo(page).dir().absoluteFilePath(match.captured(1)));
        ASSERT_FALSE(picture.isNull()) << match.captured(1).toStdString();
        EXPECT_EQ(picture.width(), 2 * match.captured(2).toInt()) << match.captured(1).toStdString();
        EXPECT_GT(picture.height(), picture.width() / 3) << match.captured(1).toStdString();
        ++figures;
    }
    EXPECT_GE(figures, 2 * 22 + 1);  // P-h and T-s of every refrigerant, and the psychrometric chart
}

// ---------------------------------------------------------------------------------------------
// A hostile page folder

namespace {

// Clicks the link whose text is `text` in the view, as a user does.
void clickLink(QTextBrowser* view, const QString& text) {
    QTextCursor c = view->document()->find(text);
    ASSERT_FALSE(c.isNull()) << text.toStdString();
    c.setPosition(c.selectionStart() + 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->cursorRect(c).center());
}

QByteArray nested(const char* open, const char* close, int depth) {
    QByteArray html = "<html><body>";
    for (int i = 0; i < depth; ++i) html += open;
    html += "deep";
    for (int i = 0; i < depth; ++i) html += close;
    return html + "</body></html>";
}

} // namespace

// Pages that would crash, freeze, exhaust or block the view are refused with a message, quickly;
// links out of the pages' folder or to file:, data: and javascript: addresses are not followed.
TEST(AppendixPages, AHostilePageFolderCannotCrashBlockOrReadOtherFiles) {
    app();
    QTemporaryDir dir;
    const QString d = dir.path();
    writeFile(d + "/Index.htm",
              "<html><body><p><img src=\"zero.png\"> <img src=\"data:image/png;base64,iVBORw0KGgo=\"></p>"
              "<p><a href=\"file:///etc/passwd\">file link</a></p>"
              "<p><a href=\"../../../../../../etc/passwd\">parent link</a></p>"
              "<p><a href=\"data:text/html,hello\">data link</a></p>"
              "<p><a href=\"JavaScript:alert(1)\">script link</a></p>"
              "<p><a href=\"fifo.htm\">fifo link</a></p>"
              "<p><a href=\"tables.htm\">tables link</a></p></body></html>");
    writeFile(d + "/tables.htm", nested("<table><tr><td>", "</td></tr></table>", 3000));
    writeFile(d + "/blocks.htm", nested("<div>", "</div>", 100000));
    ASSERT_EQ(::symlink("/dev/zero", (d + "/zero.png").toUtf8().constData()), 0);
    ASSERT_EQ(::mkfifo((d + "/fifo.htm").toUtf8().constData(), 0600), 0);

    frmBrowser w(setupIn(d));
    QStringList warnings;
    w.warn = [&](const QString&, const QString& m) { warnings << m; };
    w.show();
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(w.CurrentSource(), QUrl::fromLocalFile(d + "/Index.htm"));   // the /dev/zero image did not stop it
    const QUrl index = w.CurrentSource();

    const struct {
        const char* link;
        const char* says;
    } refused[] = {
        {"file link", "file:, data: and javascript:"},
        {"data link", "file:, data: and javascript:"},
        {"script link", "file:, data: and javascript:"},
        {"parent link", "outside the appendix pages"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.link);
        warnings.clear();
        clickLink(w.brwWebBrowser, r.link);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(r.says)) << warnings[0].toStdString();
        EXPECT_EQ(w.CurrentSource(), index);
        EXPECT_FALSE(w.brwWebBrowser->toPlainText().contains("root:"));
    }

    for (const char* link : {"fifo link", "tables link"}) {
        SCOPED_TRACE(link);
        clickLink(w.brwWebBrowser, link);
        EXPECT_TRUE(w.brwWebBrowser->toPlainText().contains("cannot be shown")) << w.brwWebBrowser->toPlainText().toStdString();
        w.Toolbar1_ButtonClick("Back");
        EXPECT_EQ(w.CurrentSource(), index);
    }
    EXPECT_TRUE(w.OpenLocalPage("blocks.htm"));
    EXPECT_TRUE(w.brwWebBrowser->toPlainText().contains("nests its elements more than"));
    EXPECT_LT(clock.elapsed(), 10000);   // minutes before, or for ever on the pipe
}

TEST(AppendixPages, OnlyBoundedRegularFilesAreRead) {
    QTemporaryDir dir;
    const QString big = dir.path() + "/big.htm", fifo = dir.path() + "/pipe.htm", page = dir.path() + "/page.htm";
    writeFile(page, "<p>ok</p>");
    { QFile f(big); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); ASSERT_TRUE(f.resize(50 << 20)); }
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    QByteArray data;
    QString problem;
    EXPECT_TRUE(ReadBoundedFile(page, kMaxPageBytes, &data, &problem));
    EXPECT_EQ(data, "<p>ok</p>");
    const struct {
        QString path;
        const char* says;
    } cases[] = {{big, "too large"}, {fifo, "not a regular file"}, {"/dev/zero", "not a regular file"}, {dir.path(), "is a folder"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(ReadBoundedFile(c.path, kMaxPageBytes, &data, &problem)) << c.path.toStdString();
        EXPECT_TRUE(problem.contains(c.says)) << problem.toStdString();
        EXPECT_TRUE(data.isEmpty());
    }
}

// The nesting count follows the tree a browser builds: optional end tags and void elements do not
// deepen it, real nesting does.
TEST(AppendixPages, NestingIsCountedAsTheDocumentTreeIsBuilt) {
    const struct {
        const char* html;
        int depth;
    } cases[] = {
        {"<p>a<p>b<p>c", 1},
        {"<ul><li>a<li>b<li>c</ul>", 2},
        {"<table><tr><td>a<td>b<tr><td>c</table>", 3},
        {"<div><br><img src=x><hr/><p>t</div>", 2},
        {"<!-- <div><div><div> --><b>x</b>", 1},
        {"<script>if (a<b) { '<div><div>' }</script><i>x</i>", 1},
        {"<div title='<div>'><span>x</span></div>", 2},
        {"<table><tr><td><p>one<td><p>two</table>", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlNestingDepth(c.html), c.depth) << c.html;
    EXPECT_GT(HtmlNestingDepth(nested("<table><tr><td>", "</td></tr></table>", 3000)), kMaxHtmlNesting);
    QString problem;
    EXPECT_EQ(PreparePage("<a href=\"file:///etc/shadow\">x</a><img src='DATA:image/png,1'>", &problem),
              "<a href=\"refused:file:///etc/shadow\">x</a><img src='refused:DATA:image/png,1'>");
    EXPECT_TRUE(problem.isEmpty());
}
