// The Debian package: built with CPack from the build tree, unpacked with dpkg -x into a temporary
// root, its file list and metadata checked with Debian's own validators (lintian among them), and the unpacked
// programs run from another directory.
#include "appendices/OrvaneLauncher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <csignal>

namespace {

struct Finished {
    int code;
    QString out;
};

Finished run(const QString& program, const QStringList& args, const QString& dir = {}, int ms = 300000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!dir.isEmpty()) p.setWorkingDirectory(dir);
    p.start(program, args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        return {-1, QStringLiteral("timed out")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromLocal8Bit(p.readAll())};
}

class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_package";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        work = new QTemporaryDir;
        const Finished pack = run(QStringLiteral("cpack"), {QStringLiteral("--config"), QStringLiteral(ORVANE_BUILD_DIR "/CPackConfig.cmake"),
                                                       QStringLiteral("-B"), work->path()});
        ASSERT_EQ(pack.code, 0) << pack.out.toStdString();
        const QStringList debs = QDir(work->path()).entryList({QStringLiteral("*.deb")});
        ASSERT_EQ(debs.size(), 1) << pack.out.toStdString();
        deb = work->path() + '/' + debs.first();
        root = work->path() + QStringLiteral("/root");
        const Finished x = run(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root});
        ASSERT_EQ(x.code, 0) << x.out.toStdString();
    }
    static void TearDownTestSuite() {
        delete work;
        work = nullptr;
    }
    static QTemporaryDir* work;
    static QString deb, root;
};

QTemporaryDir* Package::work = nullptr;
QString Package::deb;
QString Package::root;

TEST_F(Package, HoldsTheProgramsDataMenuEntriesIconsAndManPages) {
    for (const char* f : {"usr/bin/orvane", "usr/bin/appendices", "usr/bin/orvane-calc", "usr/share/orvane/orvane.db",
                          "usr/share/orvane/appendices.conf", "usr/share/orvane/help/contents.html",
                          "usr/share/orvane/pages/Index.htm", "usr/share/orvane/pages/conv/conv.htm",
                          "usr/share/orvane/pages/ChapterGraphics/ChapterGraphics.htm",
                          "usr/share/applications/orvane.desktop", "usr/share/applications/orvane-appendices.desktop",
                          "usr/share/icons/hicolor/48x48/apps/orvane.png", "usr/share/icons/hicolor/128x128/apps/orvane.png",
                          "usr/share/icons/hicolor/scalable/apps/orvane.svg",
                          "usr/share/metainfo/org.orvane.Orvane.metainfo.xml", "usr/share/man/man1/orvane.1.gz",
                          "usr/share/man/man1/appendices.1.gz", "usr/share/man/man1/orvane-calc.1.gz",
                          "usr/share/bash-completion/completions/orvane-calc", "usr/share/mime/packages/orvane.xml"})
        EXPECT_TRUE(QFileInfo(root + '/' + f).isFile()) << f;
    EXPECT_TRUE(QFileInfo(root + "/usr/bin/orvane").isExecutable());
}

TEST_F(Package, DependsOnTheLibrariesItLinksAndThePlugins) {
    const Finished info = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    ASSERT_EQ(info.code, 0) << info.out.toStdString();
    for (const char* dep : {"libqt6widgets6", "libqt6network6", "libsqlite3-0", "libc6", "qt6-qpa-plugins", "fonts-liberation2"})
        EXPECT_TRUE(info.out.contains(QLatin1String(dep))) << dep << " missing from: " << info.out.toStdString();
}

TEST_F(Package, MenuEntriesAndMetadataValidate) {
    for (const char* f : {"orvane.desktop", "orvane-appendices.desktop"}) {
        const Finished v = run(QStringLiteral("desktop-file-validate"), {root + "/usr/share/applications/" + f});
        EXPECT_EQ(v.code, 0) << f << ": " << v.out.toStdString();
    }
    // The building file type: the desktop entry takes it with the file's path, and the shared
    // mime database built from the package's definition maps *.orvb (and the content) to it.
    QFile entry(root + "/usr/share/applications/orvane.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("\nExec=orvane %f\n"));
    EXPECT_TRUE(text.contains("\nMimeType=application/x-orvane-building;\n"));
    QTemporaryDir mime;
    ASSERT_TRUE(QDir().mkpath(mime.path() + "/packages"));
    ASSERT_TRUE(QFile::copy(root + "/usr/share/mime/packages/orvane.xml", mime.path() + "/packages/orvane.xml"));
    const Finished db = run(QStringLiteral("update-mime-database"), {mime.path()});
    ASSERT_EQ(db.code, 0) << db.out.toStdString();
    QFile globs(mime.path() + "/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    EXPECT_TRUE(globs.readAll().contains("application/x-orvane-building:*.orvb"));
    QFile types(mime.path() + "/subclasses");
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    EXPECT_TRUE(types.readAll().contains("application/x-orvane-building application/json"));

    const QString metainfo = root + "/usr/share/metainfo/org.orvane.Orvane.metainfo.xml";
    const Finished a = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(a.code, 0) << a.out.toStdString();
    // Software centres learn from the metadata which files the program opens: the types it
    // provides are the desktop entry's.
    QFile meta(metainfo);
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    QStringList provided;
    for (QXmlStreamReader xml(&meta); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("mediatype"))
            provided << xml.readElementText();
    EXPECT_EQ(provided, QStringList{"application/x-orvane-building"});
}

// Debian's own package checker finds no error and no warning (the changelog, the machine-readable
// copyright file and the description among them).
TEST_F(Package, LintianFindsNoErrorOrWarning) {
    const Finished l = run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                                                       QStringLiteral("--no-tag-display-limit"), deb});
    EXPECT_EQ(l.code, 0) << l.out.toStdString();
    for (const char* f : {"usr/share/doc/orvane/copyright", "usr/share/doc/orvane/changelog.gz"})
        EXPECT_TRUE(QFileInfo(root + '/' + f).isFile()) << f;
}

TEST_F(Package, ProgramsAnswerHelpAndVersionWithoutAWindow) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const Finished v = run(root + "/usr/bin/orvane", {QStringLiteral("--version")}, QDir::tempPath(), 10000);
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out.trimmed(), QStringLiteral("orvane " ORVANE_VERSION_TEXT));
    const Finished h = run(root + "/usr/bin/orvane", {QStringLiteral("--help")}, QDir::tempPath(), 10000);
    EXPECT_EQ(h.code, 0);
    EXPECT_TRUE(h.out.startsWith(QLatin1String("Usage: orvane")));
    const Finished cv = run(root + "/usr/bin/orvane-calc", {QStringLiteral("--version")}, QDir::tempPath(), 10000);
    EXPECT_EQ(cv.code, 0);
    EXPECT_EQ(cv.out.trimmed(), QStringLiteral("orvane-calc " ORVANE_VERSION_TEXT));
    const Finished ah = run(root + "/usr/bin/appendices", {QStringLiteral("--help")}, QDir::tempPath(), 10000);
    EXPECT_EQ(ah.code, 0);
    EXPECT_TRUE(ah.out.startsWith(QLatin1String("Usage: appendices")));
}

// The command-line program needs no display: it links no window-system library and, started from
// an unrelated directory without one, reads the installed database beside it.
TEST_F(Package, CommandLineProgramRunsWithoutADisplay) {
    const Finished libs = run(QStringLiteral("ldd"), {root + "/usr/bin/orvane-calc"});
    ASSERT_EQ(libs.code, 0) << libs.out.toStdString();
    for (const char* lib : {"Qt6Widgets", "Qt6Gui", "libX11", "libxcb"})
        EXPECT_FALSE(libs.out.contains(QLatin1String(lib))) << lib;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    QTemporaryDir elsewhere;
    p.setWorkingDirectory(elsewhere.path());
    p.start(root + "/usr/bin/orvane-calc", {QStringLiteral("--csv"), QStringLiteral("sites")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().contains("1,\"Albuquerque, NM\""));
}

// Started from an unrelated directory, the unpacked program finds its database (the main window
// comes up and answers the activation request) instead of stopping on the start-up failure box.
TEST_F(Package, UnpackedProgramStartsFromAnotherDirectory) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A socket folder of its own (mode 0700): an Orvane that another test runs meanwhile would
    // otherwise be the one brought forward instead of this one being started.
    QTemporaryDir sockets;
    qputenv("XDG_RUNTIME_DIR", sockets.path().toLocal8Bit());
    QTemporaryDir elsewhere;
    appendices::OrvaneLauncher launcher(root + "/usr/bin/orvane", elsewhere.path());
    ASSERT_EQ(launcher.StartOrActivate(), appendices::OrvaneLauncher::Outcome::Started);
    EXPECT_EQ(launcher.StartOrActivate(15000), appendices::OrvaneLauncher::Outcome::Activated);
    ::kill(static_cast<pid_t>(launcher.TaskId()), SIGTERM);
}

} // namespace
