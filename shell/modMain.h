// Start-up, the shared objects and shutdown of the program.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>

#include "core/Database.h"

class QObject;
class QWidget;

class mdiOrvane;

namespace shell {

// The program's start-up: shows the splash, opens the reference database beside the program,
// creates the shared objects, sets English units, selects R22, keeps the splash up for at least
// two seconds from the start and shows the main window.  Returns true once the main window is
// shown.  Any failure shows the "Cannot run Orvane" box instead and returns false once it is
// closed; the caller then ends the process.  No main window is ever shown in that case.
struct StartOptions {
    bool fresh = false;   // --fresh: the saved session is not restored
};
bool Main(const StartOptions& options = {});
bool Main(const QString& programDirectory, const StartOptions& options = {});

// The part of start-up that can fail (open the database, create the shared objects and the main
// window, set the units, select R22), without splash or waiting.  Returns the main window, created
// but not shown, or nullptr after a failure, in which case everything created is released again,
// `cause` (if given) receives the underlying error as a sentence for the user and `problem` (if
// given) its kind.  The failure's message is StartupFailureText(cause, problem).
mdiOrvane* StartUp(const QString& programDirectory, QString* cause = nullptr,
                   core::DatabaseProblem* problem = nullptr);

// Releases the shared objects in reverse order of creation, closes the database and, when called
// from the running program's event loop, ends the process at once.  Runs once per successful
// start-up; later calls do nothing.
void ShutDown();

// Ends the process at once after ShutDown (when the shared objects exist), whatever state the run
// is in: splash, start-up failure box, a modal box or a running animation.
[[noreturn]] void Terminate();

// SIGTERM, SIGINT and SIGHUP end the process through Terminate.  The handler only writes a byte to
// a socket pair; the next event processing (the splash's waiting loop, a modal box's loop, the main
// loop) acts on it, so a signal that arrives before any loop runs is kept, not lost.  Called with
// no owner before the application object exists, it only installs the handler; the call with the
// owner (once the application exists) adds the listener.
void CatchTerminationSignals(QObject* owner);

// True from a successful start-up until ShutDown.
bool IsRunning();

// The shared objects in creation order, and whether they are created now.
QStringList SharedObjectNames();
bool SharedObjectsAlive();

// Runs a menu command that opens a screen, reporting an error of its set-up in a message box.
void RunMenuCommand(mdiOrvane& window, const QString& menuPath);

// Runs a menu command's work; an error it raises is shown in a message box over `owner` (titled
// "Orvane") and the program goes on.
void ReportErrors(QWidget* owner, const std::function<void()>& work);

} // namespace shell
