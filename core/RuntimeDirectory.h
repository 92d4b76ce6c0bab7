// Where this user's local sockets live, and the one name of the activation socket through which
// the appendix browser brings a running Orvane forward.  The folder is private to the user, so no
// other account can plant a socket the programs would talk to, nor reach theirs.
#pragma once
#include <string>
#include <vector>

namespace core {

// $XDG_RUNTIME_DIR when it is a folder of this user's closed to everyone else (mode 0700);
// otherwise "<TMPDIR or /tmp>/orvane-<uid>", created with mode 0700 when missing.  Empty when
// neither can be had safely (the fallback exists but belongs to another account, is a link, or is
// open to others).
std::string UserRuntimeDirectory();

// The activation socket of the Orvane process `pid` in that folder; empty without a safe folder.
std::string ActivationSocketPath(long long pid);

// True when `path` is a socket (not a link to one) owned by this user.
bool IsOwnSocket(const std::string& path);

// The process ids of the activation sockets in that folder: entries named as ActivationSocketPath
// names them that are sockets of this user, in ascending order.  A socket left by a process that
// has ended is listed too; whoever connects finds no one there.  Empty without a safe folder.
std::vector<long long> ActivationSocketPids();

} // namespace core
