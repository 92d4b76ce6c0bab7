// The building file commands of the "Orvane" menu: Save / Save as with the modified mark in the
// building screen's caption, the recent-file list (kept in a settings folder of the test's own),
// the "Save changes?" question before Exit, and a building file handed to the running program from
// the command line through the activation socket.
#include "StartedProgram.h"

#include "core/Globals.h"
#include "core/RuntimeDirectory.h"
#include "loads/BuildingFile.h"
#include "loads/clsBuilding.h"
#include "loads/ui/frmEditBuilding.h"
#include "shell/ActivationServer.h"
#include "shell/BuildingFiles.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

using shelltest::ProgramFile;
using shelltest::screens::kBuilding;

const QString kCaption = QStringLiteral("Define building for use in simulations");

std::string readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

void writeFile(const QString& path, const std::string& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

// Runs `answer` on the modal windows that come up (message boxes, file dialogs) until it takes
// one (returns true).
void onNextModal(std::function<bool(QWidget*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !answer(modal)) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

// Accepts the next message box, keeping its text.
void acceptNextBox(QString* text) {
    onNextModal([text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
        *text = box->text();
        box->accept();
        return true;
    });
}

// Answers the "Save changes?" box with `button`, noting that it came and what it said.
void answerSaveChanges(QMessageBox::StandardButton button, QString* seen) {
    onNextModal([button, seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
        *seen = box->text();
        box->button(button)->click();
        return true;
    });
}

// Accepts the next file dialog with the file `name` in its folder `folder` (or cancels it when the
// name is empty).
void answerFileDialog(const QString& folder, const QString& name) {
    onNextModal([folder, name](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) return false;
        if (name.isEmpty()) {
            dialog->reject();
            return true;
        }
        dialog->setDirectory(folder);
        dialog->selectFile(name);
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
}

class BuildingFiles : public shelltest::ProgramWithSettings {
protected:
    BuildingFiles() : ProgramWithSettings(QStringLiteral("OrvaneTest")) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramWithSettings::SetUp());
        start();
    }
    // The main window alone: these tests open the screens they need.
    void start() { ProgramWithSettings::start(Layout::Untouched); }
    shell::BuildingFiles& files() { return window->Files(); }
    frmEditBuilding* screen() { return qobject_cast<frmEditBuilding*>(window->RunCommand(kBuilding)); }
    QString caption() { return screen()->windowTitle(); }
    // Types into the roof area box as a user would (the box takes the whole new text).
    void typeRoofArea(const QString& text) {
        QLineEdit* box = screen()->txtRoofArea;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void pressInBuildingScreen(Qt::Key key, Qt::KeyboardModifiers mods) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QLineEdit* box = screen()->txtRoofArea;
        box->setFocus();
        QTest::keyClick(box, key, mods);
    }
    QStringList recentMenu() const {
        QStringList texts;
        for (QAction* a : window->Menu("Orvane")->actions())
            if (a->objectName().startsWith("mnuRecentBuilding") && a->isVisible()) texts << a->text();
        return texts;
    }
    float roofArea() const { return gBuilding->GetRoofData(1).AsFloat(); }

    QTemporaryDir folder;
};

// ---------------------------------------------------------------------------------------------

TEST_F(BuildingFiles, TheMenuHoldsTheCommandsWithTheirKeys) {
    QStringList texts;
    for (QAction* a : window->Menu("Orvane")->actions())
        if (!a->isSeparator() && a->isVisible()) texts << a->text() + (a->shortcut().isEmpty() ? "" : " " + a->shortcut().toString());
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"&Open building… Ctrl+O", "Save &building Ctrl+S", "Save building &as… Ctrl+Shift+S"}));
    EXPECT_EQ(texts.last(), "E&xit");
    EXPECT_TRUE(recentMenu().isEmpty());
}

// Save as names the file (the dialog adds .orvb), the caption follows every edit, an edit taken
// back clears the mark, Ctrl+S then saves to the same file without a dialog.
TEST_F(BuildingFiles, SaveAsThenSaveFollowTheModifiedMark) {
    EXPECT_EQ(caption(), kCaption);
    EXPECT_FALSE(files().IsModified());

    typeRoofArea("2000");
    EXPECT_EQ(roofArea(), 2000.0f);
    EXPECT_TRUE(files().IsModified());
    EXPECT_EQ(caption(), kCaption + " - Untitled*");
    typeRoofArea("1500");  // the example's own value
    EXPECT_FALSE(files().IsModified());
    EXPECT_EQ(caption(), kCaption);

    typeRoofArea("2000");
    answerFileDialog(folder.path(), "office");
    pressInBuildingScreen(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    const QString office = folder.filePath("office.orvb");
    ASSERT_TRUE(QFileInfo::exists(office));
    EXPECT_EQ(files().FilePath(), office);
    EXPECT_EQ(readFile(office), loads::BuildingToJson(*gBuilding));
    EXPECT_FALSE(files().IsModified());
    EXPECT_EQ(caption(), kCaption + " - office.orvb");
    EXPECT_EQ(recentMenu(), QStringList{"&1 office.orvb"});

    typeRoofArea("2100");
    EXPECT_EQ(caption(), kCaption + " - office.orvb*");
    pressInBuildingScreen(Qt::Key_S, Qt::ControlModifier);   // no dialog: a dialog would wait here
    EXPECT_EQ(caption(), kCaption + " - office.orvb");
    clsBuilding reread;
    loads::OpenBuildingFile(office.toStdString(), reread);
    EXPECT_EQ(reread.GetRoofData(1).AsFloat(), 2100.0f);

    // A file that cannot be written is reported; the building keeps its mark and its file.
    typeRoofArea("2200");
    QString message;
    acceptNextBox(&message);
    EXPECT_FALSE(files().SaveTo(folder.filePath("no-such-folder/x.orvb")));
    EXPECT_TRUE(message.contains("could not be saved")) << message.toStdString();
    EXPECT_EQ(files().FilePath(), office);
    EXPECT_EQ(caption(), kCaption + " - office.orvb*");
}

// The recent list: newest first, four at most, kept across a restart; a choice opens the file;
// a file that has gone is reported and leaves the list.
TEST_F(BuildingFiles, TheRecentListKeepsFourNewestFirstAcrossARestart) {
    for (int i = 1; i <= 5; ++i) {
        gBuilding->SetRoofData(1, 1000.0f + i);
        ASSERT_TRUE(files().SaveTo(folder.filePath(QStringLiteral("b%1.orvb").arg(i))));
    }
    const QStringList expected{"&1 b5.orvb", "&2 b4.orvb", "&3 b3.orvb", "&4 b2.orvb"};
    EXPECT_EQ(recentMenu(), expected);
    // Saving again under a listed name moves it to the top.
    ASSERT_TRUE(files().SaveTo(folder.filePath("b3.orvb")));
    EXPECT_EQ(recentMenu(), (QStringList{"&1 b3.orvb", "&2 b5.orvb", "&3 b4.orvb", "&4 b2.orvb"}));

    stop();
    start();
    EXPECT_EQ(roofArea(), 1500.0f);  // a new run starts from the example building
    EXPECT_EQ(recentMenu(), (QStringList{"&1 b3.orvb", "&2 b5.orvb", "&3 b4.orvb", "&4 b2.orvb"}));

    QAction* third = window->findChild<QAction*>("mnuRecentBuilding(3)");
    ASSERT_NE(third, nullptr);
    third->trigger();  // b4
    EXPECT_EQ(roofArea(), 1004.0f);
    EXPECT_EQ(files().FilePath(), folder.filePath("b4.orvb"));
    EXPECT_EQ(caption(), kCaption + " - b4.orvb");
    EXPECT_EQ(recentMenu().first(), "&1 b4.orvb");

    ASSERT_TRUE(QFile::remove(folder.filePath("b2.orvb")));
    QString message;
    acceptNextBox(&message);
    window->findChild<QAction*>("mnuRecentBuilding(4)")->trigger();  // b2, gone
    EXPECT_TRUE(message.contains("b2.orvb")) << message.toStdString();
    EXPECT_EQ(recentMenu(), (QStringList{"&1 b4.orvb", "&2 b3.orvb", "&3 b5.orvb"}));
    EXPECT_EQ(roofArea(), 1004.0f);
}

// Exit with unsaved changes asks "Save changes?": Cancel keeps the program running, Discard ends
// it, Save writes the file first (and a cancelled Save as dialog keeps it running).
TEST_F(BuildingFiles, ExitWithUnsavedChangesAsksFirst) {
    struct Case {
        const char* name;
        bool hasFile;
        QMessageBox::StandardButton button;
        bool ends;
        bool written;
    };
    const Case cases[] = {
        {"cancel", true, QMessageBox::Cancel, false, false},
        {"discard", true, QMessageBox::Discard, true, false},
        {"save to its file", true, QMessageBox::Save, true, true},
        {"save, dialog cancelled", false, QMessageBox::Save, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        start();
        const QString path = folder.filePath(QStringLiteral("%1.orvb").arg(c.name));
        if (c.hasFile) {
            ASSERT_TRUE(files().SaveTo(path));
        }
        const std::string before = readFile(path);
        typeRoofArea("1777");
        const std::string edited = loads::BuildingToJson(*gBuilding);
        QString seen;
        answerSaveChanges(c.button, &seen);
        if (!c.hasFile) answerFileDialog(folder.path(), QString());
        window->Action("Orvane/Exit")->trigger();
        EXPECT_EQ(seen, "Save changes?");
        EXPECT_EQ(shell::IsRunning(), !c.ends);
        EXPECT_EQ(readFile(path), c.written ? edited : before);
    }
    // Nothing changed: no question at all.
    stop();
    start();
    window->Action("Orvane/Exit")->trigger();
    EXPECT_FALSE(shell::IsRunning());
}

TEST_F(BuildingFiles, ClosingTheMainWindowWithUnsavedChangesCanBeCancelled) {
    typeRoofArea("1600");
    QString seen;
    answerSaveChanges(QMessageBox::Cancel, &seen);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(seen, "Save changes?");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(shell::IsRunning());
    // Opening another building asks too, and Cancel leaves this one in place.
    answerSaveChanges(QMessageBox::Cancel, &seen);
    seen.clear();
    EXPECT_FALSE(files().OpenWithDialog());
    EXPECT_EQ(seen, "Save changes?");
    EXPECT_EQ(roofArea(), 1600.0f);
}

// A screen that binds Ctrl+S itself keeps the key while it is active; elsewhere Ctrl+S saves the
// building.
TEST_F(BuildingFiles, AScreensOwnKeyWinsOverTheMenusWhileItIsActive) {
    struct OwnKeyForm : ChildForm {
        OwnKeyForm() : ChildForm("frmTest") {
            setWindowTitle("own key");
            auto* edit = new QLineEdit(this);
            edit->setObjectName("edit");
            auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
            key->setContext(Qt::WidgetWithChildrenShortcut);
            connect(key, &QShortcut::activated, this, [this] { ++pressed; });
        }
        int pressed = 0;
    };
    const QString path = QStringLiteral("Psychrometrics/Psychrometric chart");
    shell::EnableCommand(path, [](ChildForm* existing) -> ChildForm* { return existing ? existing : new OwnKeyForm; });
    ASSERT_TRUE(files().SaveTo(folder.filePath("k.orvb")));
    typeRoofArea("1888");

    auto* form = static_cast<OwnKeyForm*>(window->RunCommand(path));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* edit = form->findChild<QLineEdit*>("edit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(form->pressed, 1);
    EXPECT_TRUE(files().IsModified());

    pressInBuildingScreen(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(form->pressed, 1);
    EXPECT_FALSE(files().IsModified());
}

// ---------------------------------------------------------------------------------------------
// A building file from the command line

// The activation socket folder of these tests is private to them (no other Orvane of the user
// answers), and the started programs keep their settings there too.
class CommandLineFile : public BuildingFiles {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        BuildingFiles::SetUp();
    }
    void TearDown() override {
        shell::StopListeningForActivation();
        BuildingFiles::TearDown();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("XDG_CONFIG_HOME", config.path());
        return env;
    }
    // Runs the program with `args` from `workingFolder` while this process serves the socket, and
    // returns its exit code (-1 when it did not end).
    int runProgram(const QStringList& args, QString* errors = nullptr) {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.setWorkingDirectory(folder.path());
        program.start(ProgramFile(), args);
        if (!program.waitForStarted(5000)) return -1;
        QElapsedTimer clock;
        clock.start();
        while (program.state() != QProcess::NotRunning && clock.elapsed() < 20000) QTest::qWait(20);
        if (errors) *errors = QString::fromLocal8Bit(program.readAllStandardError());
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(3000);
            return -1;
        }
        return program.exitCode();
    }

    QTemporaryDir runtime;
    QByteArray savedRuntime;
};

// A double click starts "orvane FILE": with Orvane running, the file (named relative to the
// folder it was started in) opens there and the second program ends at once.
TEST_F(CommandLineFile, ReachesTheRunningProgramThroughTheActivationSocket) {
    ASSERT_TRUE(shell::ListenForActivation());
    clsBuilding other;
    other.SetRoofData(1, 1234.5f);
    writeFile(folder.filePath("lab 2.orvb"), loads::BuildingToJson(other));

    EXPECT_EQ(runProgram({"lab 2.orvb"}), 0);
    QTest::qWait(50);   // the open runs once the answer is sent
    EXPECT_EQ(roofArea(), 1234.5f);
    EXPECT_EQ(files().FilePath(), folder.filePath("lab 2.orvb"));
    EXPECT_EQ(caption(), kCaption + " - lab 2.orvb");
    EXPECT_FALSE(files().IsModified());

    // A file that is no building: the running program says why, and keeps its building.
    writeFile(folder.filePath("notes.orvb"), "not a building");
    QString message;
    acceptNextBox(&message);
    EXPECT_EQ(runProgram({"--", "notes.orvb"}), 0);
    QElapsedTimer clock;
    clock.start();
    while (message.isEmpty() && clock.elapsed() < 5000) QTest::qWait(20);
    EXPECT_TRUE(message.startsWith("This building file cannot be opened:")) << message.toStdString();
    EXPECT_EQ(roofArea(), 1234.5f);

    // The socket takes absolute paths only.
    QLocalSocket client;
    client.connectToServer(shell::ActivationSocketName(QCoreApplication::applicationPid()));
    ASSERT_TRUE(client.waitForConnected(2000));
    client.write("open " + QUrl::toPercentEncoding("relative.orvb") + "\n");
    client.flush();
    for (int i = 0; i < 100 && !client.canReadLine(); ++i) QTest::qWait(20);
    EXPECT_EQ(client.readLine(), "no\n");
}

// With no Orvane running the program starts and opens the file itself (its recent list, in the
// test's settings folder, then names it); a wrong command line is refused before any window.
TEST_F(CommandLineFile, WithoutARunningProgramItStartsAndOpensTheFile) {
    writeFile(folder.filePath("alone.orvb"), loads::BuildingToJson(clsBuilding{}));
    QProcess program;
    program.setProcessEnvironment(environment());
    program.setWorkingDirectory(folder.path());
    program.start(ProgramFile(), {"alone.orvb"});
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString settingsFile = config.filePath("Orvane/Orvane.conf");
    QElapsedTimer clock;
    clock.start();
    bool listed = false;
    while (!listed && clock.elapsed() < 20000) {
        QThread::msleep(100);
        listed = QSettings(settingsFile, QSettings::IniFormat).value("RecentBuildings/files").toString() ==
                 folder.filePath("alone.orvb");
    }
    EXPECT_TRUE(listed);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(5000));

    QString errors;
    EXPECT_EQ(runProgram({"--frobnicate"}, &errors), 2);
    EXPECT_TRUE(errors.contains("unknown option --frobnicate")) << errors.toStdString();
    EXPECT_EQ(runProgram({"a.orvb", "b.orvb"}, &errors), 2);
    EXPECT_TRUE(errors.contains("only one building file")) << errors.toStdString();
}

} // namespace
