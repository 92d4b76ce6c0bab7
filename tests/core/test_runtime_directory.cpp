// The user's socket folder: $XDG_RUNTIME_DIR only when it is private to the user, otherwise a
// private folder of our own under the temporary folder, and never one another account prepared.
#include "core/RuntimeDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the scope of a test.
struct ScopedEnv {
    std::string name;
    std::string old;
    bool had;
    ScopedEnv(const char* n, const std::string& value) : name(n), had(std::getenv(n) != nullptr) {
        if (had) old = std::getenv(n);
        ::setenv(n, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had) ::setenv(name.c_str(), old.c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

struct Scratch {
    std::string path;
    Scratch() {
        char name[] = "/tmp/orvane-rt-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~Scratch() { std::filesystem::remove_all(path); }
};

bool makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

TEST(RuntimeDirectory, APrivateXdgRuntimeDirIsUsedAnOpenOneIsNot) {
    Scratch scratch;
    const std::string xdg = scratch.path + "/xdg", tmp = scratch.path + "/tmp";
    ::mkdir(xdg.c_str(), 0700);
    ::mkdir(tmp.c_str(), 0755);
    ScopedEnv setXdg("XDG_RUNTIME_DIR", xdg), setTmp("TMPDIR", tmp);
    EXPECT_EQ(core::UserRuntimeDirectory(), xdg);
    EXPECT_EQ(core::ActivationSocketPath(77), xdg + "/orvane-77");

    // Open to others: the program makes its own private folder instead.
    ::chmod(xdg.c_str(), 0755);
    const std::string own = tmp + "/orvane-" + std::to_string(::geteuid());
    EXPECT_EQ(core::UserRuntimeDirectory(), own);
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(RuntimeDirectory, AFolderOrSocketOfAnotherAccountIsNeverUsed) {
    Scratch scratch;
    ScopedEnv setXdg("XDG_RUNTIME_DIR", ""), setTmp("TMPDIR", scratch.path);
    const std::string own = scratch.path + "/orvane-" + std::to_string(::geteuid());

    // Prepared by someone as a link to a folder of theirs, or left open: refused.
    std::filesystem::create_directory(scratch.path + "/elsewhere");
    std::filesystem::create_directory_symlink(scratch.path + "/elsewhere", own);
    EXPECT_EQ(core::UserRuntimeDirectory(), "");
    EXPECT_EQ(core::ActivationSocketPath(5), "");
    std::filesystem::remove(own);
    ::mkdir(own.c_str(), 0777);
    ::chmod(own.c_str(), 0777);
    EXPECT_EQ(core::UserRuntimeDirectory(), "");
    ::chmod(own.c_str(), 0700);
    EXPECT_EQ(core::UserRuntimeDirectory(), own);

    const std::string socket = own + "/orvane-5";
    ASSERT_TRUE(makeSocket(socket));
    EXPECT_TRUE(core::IsOwnSocket(socket));
    EXPECT_FALSE(core::IsOwnSocket(own));   // a folder is no socket
    if (::geteuid() != 0) GTEST_SKIP() << "the other-account cases need root to hand files to another account";
    ASSERT_EQ(::lchown(socket.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(core::IsOwnSocket(socket));
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
    EXPECT_EQ(core::UserRuntimeDirectory(), "");
}

// The sockets of running programs are found by their names; anything else in the folder is not
// taken for one.
TEST(RuntimeDirectory, ActivationSocketsAreListedByProcessId) {
    Scratch scratch;
    const std::string xdg = scratch.path + "/xdg";
    ::mkdir(xdg.c_str(), 0700);
    ScopedEnv setXdg("XDG_RUNTIME_DIR", xdg);
    EXPECT_TRUE(core::ActivationSocketPids().empty());
    for (const char* name : {"orvane-812", "orvane-77", "orvane-0", "orvane-007", "orvane-12x", "orvane-", "other-5",
                             "orvane-99999999999999999999"})
        ASSERT_TRUE(makeSocket(xdg + "/" + name)) << name;
    std::filesystem::create_directory(xdg + "/orvane-31");                       // a folder
    { std::FILE* f = std::fopen((xdg + "/orvane-32").c_str(), "w"); std::fclose(f); }  // a plain file
    std::filesystem::create_symlink(xdg + "/orvane-77", xdg + "/orvane-33");     // a link to a socket
    EXPECT_EQ(core::ActivationSocketPids(), (std::vector<long long>{77, 812}));
}
