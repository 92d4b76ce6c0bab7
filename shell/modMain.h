// Start-up, the shared objects and shutdown of the program.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

class mdiOrvane;

namespace shell {

// The program's start-up: shows the splash, opens the reference database beside the program,
// creates the shared objects, sets English units, selects R22, keeps the splash up for at least
// two seconds from the start and shows the main window.  Returns true once the main window is
// shown.  Any failure shows the "Cannot run Orvane" box instead and returns false once it is
// closed; the caller then ends the process.  No main window is ever shown in that case.
bool Main();
bool Main(const QString& programDirectory);

// The part of start-up that can fail (open the database, create the shared objects and the main
// window, set the units, select R22), without splash or waiting.  Returns the main window, created
// but not shown, or nullptr after a failure, in which case everything created is released again and
// `cause` (if given) receives the underlying error.  The failure's message is StartupFailureText().
mdiOrvane* StartUp(const QString& programDirectory, QString* cause = nullptr);

// Releases the shared objects in reverse order of creation, closes the database and, when called
// from the running program's event loop, ends the process at once.  Runs once per successful
// start-up; later calls do nothing.
void ShutDown();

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
