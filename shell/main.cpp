// The Orvane program.
#include "shell/ActivationServer.h"
#include "shell/Artwork.h"
#include "shell/BuildingFiles.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstring>

#ifndef ORVANE_VERSION
// The text --version prints when the build supplies no version.
#define ORVANE_VERSION "0"
#endif

namespace {

// --help and --version answer on the terminal and end without opening a window.
bool answeredOnTerminal(int argc, char** argv) {
    // Reads raw argv before any QApplication exists, so these answers need no display. Scanning
    // stops at "--", so an argument after it such as "--help" is not taken as an option. The first
    // matching option decides.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--")) break;
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf(
                "Usage: orvane [--fresh] [BUILDING-FILE]\n"
                "Orvane: calculations and explanations for heating, ventilating, air conditioning and\n"
                "refrigeration (building loads, psychrometrics, refrigerants and cycles, part-load\n"
                "equipment, controls, lighting, economics, solar geometry, reference tables).\n\n"
                "A building file (.orvb, or .json as saved by earlier versions) given on the command line\n"
                "is opened in the Orvane that is already running, if there is one, else in a new one.\n"
                "Without one, a run starts from the example building.\n\n"
                "Orvane keeps the unit system, the refrigerant, the open screens and their places for\n"
                "the next run (in ~/.config/Orvane/Orvane.conf).\n"
                "The reference database orvane.db is read from beside the program or from the\n"
                "installed data folder (../share/orvane).\n\n"
                "  --fresh     start with English units, R22, no screens open and the window at its\n"
                "              first-start size, ignoring the last session\n"
                "  --help      show this help and exit\n"
                "  --version   show the version and exit\n"
                "  --          the next argument is the file, even if it starts with '-'\n");
            return true;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("orvane %s\n", ORVANE_VERSION);
            return true;
        }
    }
    return false;
}

// A non-empty error ends the run with that message and exit code 2.
struct CommandLine {
    bool fresh = false;
    QString buildingFile;
    QString error;
};

// The arguments Qt has not taken for itself.
CommandLine readCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnd = false;
    // Before "--", "--fresh" may appear anywhere. Any other argument that starts with "-" and is
    // longer than one character is an unknown option, while a lone "-" counts as a file name. A
    // second file name is an error. For example, "--fresh a.orvb" gives fresh with a.orvb's
    // absolute path, and "a b" gives an error.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (!optionsEnd && a == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && a == QLatin1String("--fresh")) {
            line.fresh = true;
        } else if (!optionsEnd && a.startsWith('-') && a.size() > 1) {
            line.error = QStringLiteral("unknown option %1").arg(a);
            return line;
        } else if (!line.buildingFile.isEmpty()) {
            line.error = QStringLiteral("only one building file can be opened at a time");
            return line;
        } else {
            // Resolved against this process's current directory, so the path still names the same
            // file when handed to a running Orvane or opened later.
            line.buildingFile = QFileInfo(a).absoluteFilePath();
        }
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    // Checked before QApplication is constructed, so --help and --version work without a window
    // system.
    if (answeredOnTerminal(argc, argv)) return 0;
    shell::CatchTerminationSignals(nullptr);  // from the first moment; acted on once a loop runs
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));   // where the settings are kept
    QApplication::setWindowIcon(shell::ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close runs ShutDown
    shell::CatchTerminationSignals(&app);

    const CommandLine line = readCommandLine(QApplication::arguments());
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "orvane: %s\nTry 'orvane --help'.\n", line.error.toLocal8Bit().constData());
        return 2;
    }
    // A file double-clicked while Orvane runs goes to that Orvane; no second one starts.
    if (!line.buildingFile.isEmpty() && shell::OpenInRunningOrvane(line.buildingFile)) return 0;

    shell::StartOptions options;
    options.fresh = line.fresh;
    // Exit codes: 0 after an answer, a hand-over or a normal run; 1 when start-up fails; 2 for a
    // bad command line.
    if (!shell::Main(options)) return 1;
    shell::ListenForActivation();  // lets the appendix browser and later starts reach this window
    if (!line.buildingFile.isEmpty()) {
        const QString file = line.buildingFile;
        // A zero-delay timer runs only once the event loop has started, so the file opens after
        // start-up finishes. The main window is looked up then and skipped if there is none.
        QTimer::singleShot(0, &app, [file] {
            if (mdiOrvane* w = mdiOrvane::Instance()) w->Files().Open(file);
        });
    }
    const int rc = QApplication::exec();
    // ShutDown also runs from Exit and from the main window's close. It is called here too so that
    // a loop ended any other way still shuts down before the exit code is returned.
    shell::ShutDown();
    return rc;
}
