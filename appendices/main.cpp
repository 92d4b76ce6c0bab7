// The appendix browser program.
#include "appendices/LocalPath.h"
#include "appendices/frmBrowser.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

#ifndef ORVANE_VERSION
// Without a build-time version, --version prints "appendices (Orvane) 0".
#define ORVANE_VERSION "0"
#endif

int main(int argc, char** argv) {
    // Arguments are scanned before QApplication exists, so --help and --version print to standard
    // output and exit with 0 without opening a window; the first of the two met wins, and other
    // arguments are left for QApplication.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf(
                "Usage: appendices\n"
                "Browse the Orvane appendices: reference tables, unit conversions, chapter figures\n"
                "and help, and start Orvane.\n\n"
                "Pages are looked for in the current directory first, then in the pages installed\n"
                "with the program. Web addresses are read from appendices.conf installed with the pages;\n"
                "an account for the update page from ~/.config/orvane/appendices.conf (mode 600).\n\n"
                "  --help      show this help and exit\n"
                "  --version   show the version and exit\n");
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("appendices (Orvane) %s\n", ORVANE_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Appendices"));
    const QString programDir = QCoreApplication::applicationDirPath();
    appendices::frmBrowser::Setup setup;
    // Pages are looked up in the directory the program was started from first, then in the shipped
    // pages directory.
    setup.currentDir = QDir::currentPath();
    const QString dataDir = appendices::ShippedDataDir(programDir);
    setup.pagesDir = dataDir + QStringLiteral("/pages");
    setup.orvaneProgram = programDir + QStringLiteral("/orvane");
    // A non-empty warning from loading the shipped and user configuration goes to standard error,
    // and the window still opens with whatever Load returned.
    setup.web = appendices::WebConfig::Load(dataDir + QStringLiteral("/appendices.conf"), appendices::UserConfigFile());
    if (!setup.web.warning.isEmpty()) std::fprintf(stderr, "appendices: %s\n", qPrintable(setup.web.warning));
    appendices::frmBrowser window(setup);
    window.show();
    return QApplication::exec();
}
