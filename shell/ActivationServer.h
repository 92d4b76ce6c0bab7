// Lets another program reach this running Orvane: a local socket named after the process id in
// the user's private socket folder (core::ActivationSocketPath).  A client writes one line and is
// answered "ok\n" once it has been acted on:
//   "activate"            brings the main window to the front;
//   "open <path>"         brings it to the front and opens the building file at the absolute
//                         path (percent-encoded, so any file name fits on the line); "no\n" answers
//                         a path that is not absolute.
#pragma once
#include <QString>

namespace shell {

// The longest request line read (an encoded path of the longest a file system allows, and some);
// a client that sends more without a line end is dropped.
inline constexpr int kMaxActivationRequestBytes = 16 * 1024;

// The socket of the Orvane process `pid` (empty when the user has no private socket folder).
QString ActivationSocketName(qint64 pid);

// Starts listening for this process (after the main window is shown).  False when the socket
// cannot be created; the program runs on without it.
bool ListenForActivation();

// Stops listening and removes the socket file; every way out of the program passes here.
void StopListeningForActivation();

// Hands the building file at `path` (made absolute here) to an Orvane of this user that is already
// running (the highest process id first).  True once one has taken it; false when none answers.
bool OpenInRunningOrvane(const QString& path);

} // namespace shell
