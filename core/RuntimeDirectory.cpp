#include "core/RuntimeDirectory.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>

#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// A folder (not a link to one) owned by this user that no one else may enter.
bool isPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

} // namespace

std::string UserRuntimeDirectory() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg == '/' && isPrivateFolder(xdg)) return xdg;
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    const std::string dir = base + "/orvane-" + std::to_string(::geteuid());
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return isPrivateFolder(dir) ? dir : std::string();
}

namespace {
constexpr char kSocketPrefix[] = "orvane-";
}

std::string ActivationSocketPath(long long pid) {
    const std::string dir = UserRuntimeDirectory();
    return dir.empty() ? std::string() : dir + "/" + kSocketPrefix + std::to_string(pid);
}

std::vector<long long> ActivationSocketPids() {
    std::vector<long long> pids;
    const std::string dir = UserRuntimeDirectory();
    if (dir.empty()) return pids;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return pids;
    const size_t prefix = std::strlen(kSocketPrefix);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // "orvane-" and a process id of at most 18 digits (a long long never overflows).
        if (name.size() <= prefix || name.size() > prefix + 18 || name.compare(0, prefix, kSocketPrefix) != 0) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const long long pid = std::stoll(name.substr(prefix));
        // Exactly as the program names it: no leading zeros, no id 0.
        if (pid > 0 && std::to_string(pid) == name.substr(prefix) && IsOwnSocket(dir + "/" + name)) pids.push_back(pid);
    }
    ::closedir(d);
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool IsOwnSocket(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace core
