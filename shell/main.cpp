// The Orvane program.
#include "shell/ActivationServer.h"
#include "shell/Artwork.h"
#include "shell/modMain.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "0"
#endif

// --help and --version answer on the terminal and end without opening a window.
bool answeredOnTerminal(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf(
                "Usage: orvane\n"
                "Orvane: calculations and explanations for heating, ventilating, air conditioning and\n"
                "refrigeration (building loads, psychrometrics, refrigerants and cycles, part-load\n"
                "equipment, controls, lighting, economics, solar geometry, reference tables).\n\n"
                "Every run starts from the example building, English units and refrigerant R22.\n"
                "The reference database orvane.db is read from beside the program or from the\n"
                "installed data folder (../share/orvane).\n\n"
                "  --help      show this help and exit\n"
                "  --version   show the version and exit\n");
            return true;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("orvane %s\n", ORVANE_VERSION);
            return true;
        }
    }
    return false;
}

int main(int argc, char** argv) {
    if (answeredOnTerminal(argc, argv)) return 0;
    shell::CatchTerminationSignals(nullptr);  // from the first moment; acted on once a loop runs
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));   // where the window's size is kept
    QApplication::setWindowIcon(shell::ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close runs ShutDown
    shell::CatchTerminationSignals(&app);

    if (!shell::Main()) return 1;
    shell::ListenForActivation();  // lets the appendix browser bring this window forward
    const int rc = QApplication::exec();
    shell::ShutDown();
    return rc;
}
