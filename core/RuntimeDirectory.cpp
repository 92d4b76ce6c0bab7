#include "core/RuntimeDirectory.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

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

std::string ActivationSocketPath(long long pid) {
    const std::string dir = UserRuntimeDirectory();
    return dir.empty() ? std::string() : dir + "/orvane-" + std::to_string(pid);
}

bool IsOwnSocket(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

std::vector<std::string> ActivationSocketPaths() {
    const std::string dir = UserRuntimeDirectory();
    if (dir.empty()) return {};
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return {};
    std::vector<std::pair<long long, std::string>> found;  // (change time, path)
    const std::string prefix = "orvane-";
    while (const dirent* e = ::readdir(folder)) {
        const std::string name = e->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::string path = dir + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) continue;
        found.emplace_back(static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec, path);
    }
    ::closedir(folder);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (auto& f : found) paths.push_back(std::move(f.second));
    return paths;
}

} // namespace core
