// The Orvane program.
#include "shell/Artwork.h"
#include "shell/modMain.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A termination signal ends the run through ShutDown like Exit does: the handler only writes a
// byte, the event loop picks it up.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    char b = 1;
    [[maybe_unused]] auto n = ::write(signalPipe[0], &b, 1);
}

void catchTerminationSignals(QObject* owner) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
        char b;
        [[maybe_unused]] auto n = ::read(signalPipe[1], &b, 1);
        shell::ShutDown();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));   // where the window's size is kept
    QApplication::setWindowIcon(shell::ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false);  // the main window's close runs ShutDown
    catchTerminationSignals(&app);

    if (!shell::Main()) return 1;
    const int rc = QApplication::exec();
    shell::ShutDown();
    return rc;
}
