// Lets another program bring this running Orvane to the front: a local socket named after the
// process id ("orvane-<pid>"); a client writes "activate\n" and is answered "ok\n" once the main
// window has been raised.
#pragma once
#include <QString>

namespace shell {

// The socket name of the Orvane process `pid`.
QString ActivationSocketName(qint64 pid);

// Starts listening for this process (after the main window is shown).  False when the socket
// cannot be created; the program runs on without it.
bool ListenForActivation();

} // namespace shell
