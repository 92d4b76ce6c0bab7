// Start-up failures and termination signals: each broken reference database gives its own cause
// and remedy in the box and on stderr, promptly; a termination signal ends the process whatever
// state it is in (splash, start-up failure box, a modal box, a running timer).
#include "core/Database.h"
#include "core/RuntimeDirectory.h"
#include "shell/ActivationServer.h"
#include "shell/ShellText.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <string>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString programDirectory() { return QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath(); }
QString programFile() { return programDirectory() + QStringLiteral("/orvane"); }

// Program folders that cannot start, and the words their cause must contain.
enum class Broken { Missing, Empty, Corrupt, MissingTable, OutOfRange, Fifo, Directory, Locked };
struct BrokenCase {
    Broken how;
    const char* name;
    core::DatabaseProblem problem;
    const char* causeWords;
};
const BrokenCase kBrokenCases[] = {
    {Broken::Missing, "Missing", core::DatabaseProblem::Missing, "was not found"},
    {Broken::Empty, "Empty", core::DatabaseProblem::Empty, "is empty"},
    {Broken::Corrupt, "Corrupt", core::DatabaseProblem::NotADatabase, "is damaged or is not an Orvane database"},
    {Broken::MissingTable, "MissingTable", core::DatabaseProblem::MissingTable, "has no table Sup"},
    {Broken::OutOfRange, "OutOfRange", core::DatabaseProblem::OutOfRange,
     "table AnnualData, row 5, column Tmax is 1e+308"},
    {Broken::Fifo, "Fifo", core::DatabaseProblem::NotAFile, "is not a regular file (it is a pipe)"},
    {Broken::Directory, "Directory", core::DatabaseProblem::NotAFile, "is not a regular file (it is a directory)"},
    {Broken::Locked, "Locked", core::DatabaseProblem::Locked, "is locked by another program"},
};

// A program folder (inside the build folder, so the program can be hard-linked into it) whose
// orvane.db is broken in one way; a locked one keeps its exclusive lock while the object lives.
class BrokenFolder {
public:
    explicit BrokenFolder(Broken how) : dir_(programDirectory() + QStringLiteral("/startup-XXXXXX")) {
        const QString db = dir_.path() + QStringLiteral("/orvane.db");
        const QByteArray dbPath = db.toUtf8();
        switch (how) {
        case Broken::Missing: break;
        case Broken::Empty: QFile(db).open(QIODevice::WriteOnly); break;
        case Broken::Corrupt: {
            QFile f(db);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("SQLite format 3") + QByteArray(4096, '\x5a'));
            break;
        }
        case Broken::MissingTable:
        case Broken::OutOfRange:
        case Broken::Locked:
            EXPECT_TRUE(QFile::copy(QStringLiteral(ORVANE_DB), db));
            EXPECT_EQ(sqlite3_open(dbPath.constData(), &lock_), SQLITE_OK);
            if (how == Broken::MissingTable || how == Broken::OutOfRange) {
                const char* sql = how == Broken::MissingTable ? "DROP TABLE Sup"
                                                              : "UPDATE AnnualData SET Tmax = 1e308 WHERE rowid = 5";
                EXPECT_EQ(sqlite3_exec(lock_, sql, nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(lock_);
                lock_ = nullptr;
            } else {
                EXPECT_EQ(sqlite3_exec(lock_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            }
            break;
        case Broken::Fifo: EXPECT_EQ(::mkfifo(dbPath.constData(), 0644), 0); break;
        case Broken::Directory: EXPECT_EQ(::mkdir(dbPath.constData(), 0755), 0); break;
        }
    }
    ~BrokenFolder() {
        if (lock_) sqlite3_close(lock_);
    }
    QString path() const { return dir_.path(); }
    // The program file inside the folder (it reads orvane.db beside itself).
    QString linkProgram() const {
        const QString target = path() + QStringLiteral("/orvane");
        if (::link(programFile().toUtf8().constData(), target.toUtf8().constData()) != 0) {
            EXPECT_TRUE(QFile::copy(programFile(), target));
        }
        return target;
    }

private:
    QTemporaryDir dir_;
    sqlite3* lock_ = nullptr;
};

class StartupFailure : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(StartupFailure, GivesItsOwnCauseAndNoMainWindow) {
    const BrokenCase& c = GetParam();
    BrokenFolder folder(c.how);
    QString cause;
    core::DatabaseProblem problem = core::DatabaseProblem::Other;
    EXPECT_EQ(shell::StartUp(folder.path(), &cause, &problem), nullptr);
    EXPECT_TRUE(cause.contains(QString::fromUtf8(c.causeWords))) << cause.toStdString();
    EXPECT_TRUE(cause.contains(folder.path() + QStringLiteral("/orvane.db"))) << cause.toStdString();
    EXPECT_EQ(problem, c.problem);
    EXPECT_FALSE(shell::SharedObjectsAlive());
    EXPECT_FALSE(shell::IsRunning());
    EXPECT_EQ(mdiOrvane::Instance(), nullptr);
}

TEST_P(StartupFailure, ProgramShowsTheStopBoxWithCauseAndRemedy) {
    const BrokenCase& c = GetParam();
    BrokenFolder folder(c.how);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool mainWindowDuringBox = true;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        mainWindowDuringBox = mdiOrvane::Instance() != nullptr;
        box->accept();
    });
    poll.start();
    EXPECT_FALSE(shell::Main(folder.path()));
    poll.stop();

    EXPECT_EQ(title, "Cannot run Orvane");
    EXPECT_EQ(icon, QMessageBox::Critical);
    const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 3) << text.toStdString();
    EXPECT_EQ(paragraphs[0], "There was a problem starting the Orvane program.");
    EXPECT_TRUE(paragraphs[1].contains(QString::fromUtf8(c.causeWords))) << text.toStdString();
    if (c.problem == core::DatabaseProblem::Locked) {
        EXPECT_TRUE(paragraphs[2].contains("Another program is using orvane.db")) << text.toStdString();
    } else {
        EXPECT_TRUE(paragraphs[2].contains("./dev run") && paragraphs[2].contains("reinstall")) << text.toStdString();
    }
    // Neither the old advice (a set-up program on a CD) nor raw SQL reaches the user; the random
    // temporary folder's name is left out, as it may hold any letters.
    QString advice = text;
    advice.replace(folder.path(), QStringLiteral("<folder>"));
    for (const char* word : {"SETUP.EXE", "CD", "SELECT", "sqlite_master", " in: "})
        EXPECT_FALSE(advice.contains(QLatin1String(word))) << word << ": " << text.toStdString();
    EXPECT_FALSE(mainWindowDuringBox);
    EXPECT_EQ(mdiOrvane::Instance(), nullptr);
}

TEST_P(StartupFailure, TheProgramPrintsTheCauseAtOnceAndEndsOnSigtermDuringItsBox) {
    // The real program: its cause reaches stderr within 2 s (a pipe or directory must not block
    // the open, a lock is waited for briefly), then SIGTERM ends it while the box is up.
    const BrokenCase& c = GetParam();
    BrokenFolder folder(c.how);
    QProcess program;
    program.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    program.start(folder.linkProgram(), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    QString err, line;
    while (line.isEmpty() && clock.elapsed() < 2000) {
        program.waitForReadyRead(static_cast<int>(std::max<qint64>(1, 2000 - clock.elapsed())));
        err += QString::fromUtf8(program.readAllStandardError());
        for (const QString& l : err.split('\n'))
            if (l.startsWith("orvane: cannot start: ") && err.contains(l + '\n')) line = l;
    }
    EXPECT_TRUE(line.startsWith("orvane: cannot start: ")) << line.toStdString();
    EXPECT_TRUE(line.contains(QString::fromUtf8(c.causeWords))) << line.toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);  // the box waits for the user

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(2000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, StartupFailure, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupFailure, ErrorsOfQueriesNameTheReasonNotTheStatement) {
    core::Database db(ORVANE_DB);
    try {
        db.OpenRecordset("SELECT NoSuchColumn FROM Sup WHERE Refrigerant = ?", {std::string("R22")});
        ADD_FAILURE() << "no error";
    } catch (const core::DatabaseError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("no such column: NoSuchColumn"), std::string::npos) << what;
        EXPECT_EQ(what.find("SELECT"), std::string::npos) << what;
        EXPECT_NE(e.Statement().find("SELECT NoSuchColumn"), std::string::npos);
    }
}

// ---------------------------------------------------------------------------------------------
// Termination signals

TEST(TerminationSignal, SigtermHalfASecondAfterLaunchEndsTheProgram) {
    QProcess program;
    program.start(programFile(), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    EXPECT_FALSE(program.waitForFinished(500));  // still in its splash
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(2000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(program.readAllStandardError().contains("not open"));
}

// The states below run in a child process (a death test): the signal is raised inside it, and a
// watchdog ends the child with another code should the signal be lost.
constexpr int kSignalLost = 3;

void watchdog() {
    QTimer::singleShot(3000, [] { std::_Exit(kSignalLost); });
}

TEST(TerminationSignal, ASignalBeforeAnyEventLoopIsKeptAndEndsTheStartUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            shell::CatchTerminationSignals(qApp);
            std::raise(SIGTERM);
            watchdog();
            shell::Main(programDirectory());  // the splash's loop acts on it
            std::_Exit(kSignalLost);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TerminationSignal, ASignalDuringAModalBoxEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            shell::CatchTerminationSignals(qApp);
            std::unique_ptr<mdiOrvane> window(shell::StartUp(programDirectory()));
            if (!window) std::_Exit(2);
            window->show();
            QTimer::singleShot(100, [] { std::raise(SIGTERM); });
            watchdog();
            QMessageBox::information(window.get(), QStringLiteral("Orvane"), QStringLiteral("A modal box"));
            std::_Exit(kSignalLost);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TerminationSignal, ASignalDuringARunningAnimationEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            shell::CatchTerminationSignals(qApp);
            std::unique_ptr<mdiOrvane> window(shell::StartUp(programDirectory()));
            if (!window) std::_Exit(2);
            window->show();
            QTimer frames;  // an animation's tick: repaint the window as often as it can
            QObject::connect(&frames, &QTimer::timeout, [&] { window->repaint(); });
            frames.start(0);
            QTimer::singleShot(200, [] { std::raise(SIGTERM); });
            watchdog();
            QEventLoop loop;
            loop.exec();
            std::_Exit(kSignalLost);
        },
        ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------------------------
// The activation socket

// Resident memory of process `pid`, kB.
long residentKb(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Starts the real program off-screen and waits until its activation socket exists.
bool startListening(QProcess& program, QString* socket) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(programFile(), {});
    if (!program.waitForStarted(5000)) return false;
    *socket = shell::ActivationSocketName(program.processId());
    QElapsedTimer clock;
    clock.start();
    while (!core::IsOwnSocket(socket->toStdString()) && clock.elapsed() < 15000) QThread::msleep(50);
    return core::IsOwnSocket(socket->toStdString());
}

QByteArray request(const QString& socket, const QByteArray& line) {
    QLocalSocket client;
    client.connectToServer(socket);
    if (!client.waitForConnected(2000)) return "no connection";
    client.write(line);
    client.flush();
    while (!client.canReadLine() && client.waitForReadyRead(3000)) {}
    return client.readLine();
}

TEST(ActivationSocket, LivesInTheUsersPrivateFolder) {
    const QString socket = shell::ActivationSocketName(4242);
    const QFileInfo folder(QFileInfo(socket).absolutePath());
    ASSERT_FALSE(socket.isEmpty());
    EXPECT_TRUE(socket.endsWith("/orvane-4242"));
    EXPECT_EQ(folder.ownerId(), ::geteuid());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

// A client that sends an endless line is dropped without the program growing; the program still
// answers a proper request; SIGTERM and SIGHUP end it and take the socket file with them.
TEST(ActivationSocket, AFloodIsDroppedAndTheSocketGoesWithEverySignal) {
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGHUP");
        QProcess program;
        QString socket;
        ASSERT_TRUE(startListening(program, &socket));
        if (sig == SIGTERM) {
            const long before = residentKb(program.processId());
            QLocalSocket flood;
            flood.connectToServer(socket);
            ASSERT_TRUE(flood.waitForConnected(2000));
            const QByteArray chunk(1 << 20, 'a');
            int sent = 0;
            for (; sent < 64 && flood.state() == QLocalSocket::ConnectedState; ++sent) {
                flood.write(chunk);
                flood.waitForBytesWritten(1000);
            }
            flood.waitForDisconnected(3000);
            EXPECT_EQ(flood.state(), QLocalSocket::UnconnectedState) << sent << " MB sent";
            EXPECT_LT(residentKb(program.processId()) - before, 16 * 1024);
            EXPECT_EQ(request(socket, "activate\n"), "ok\n");
        }
        ::kill(static_cast<pid_t>(program.processId()), sig);
        ASSERT_TRUE(program.waitForFinished(5000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_FALSE(QFileInfo::exists(socket)) << socket.toStdString();
    }
}

// The menu's way out (ShutDown) removes the socket file as well.
TEST(ActivationSocket, ShutDownRemovesTheSocketFile) {
    std::unique_ptr<mdiOrvane> window(shell::StartUp(programDirectory()));
    ASSERT_TRUE(window);
    ASSERT_TRUE(shell::ListenForActivation());
    const QString socket = shell::ActivationSocketName(QCoreApplication::applicationPid());
    EXPECT_TRUE(core::IsOwnSocket(socket.toStdString()));
    window.reset();
    shell::ShutDown();
    EXPECT_FALSE(QFileInfo::exists(socket));
}

} // namespace
