// Lets another program bring this running Orvane to the front: a local socket named after the
// process id in the user's private socket folder (core::ActivationSocketPath); a client writes
// "activate\n" and is answered "ok\n" once the main window has been raised.
#pragma once
#include <QString>

namespace shell {

// The longest request line read; a client that sends more without a line end is dropped.
inline constexpr int kMaxActivationRequestBytes = 64;

// The socket of the Orvane process `pid` (empty when the user has no private socket folder).
QString ActivationSocketName(qint64 pid);

// Starts listening for this process (after the main window is shown).  False when the socket
// cannot be created; the program runs on without it.
bool ListenForActivation();

// Stops listening and removes the socket file; every way out of the program passes here.
void StopListeningForActivation();

} // namespace shell
