// The one-instance lock: flock on a lock file named by the program.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/shell/shell.h"

namespace kz {
namespace {

// Keeps a program to one instance by holding an exclusive flock on a file named after it. Acquire
// drops a lock already held, checks the name, opens the file and tries the lock without waiting.
// The open descriptor in fd_ is the lock itself, so Release and the destructor give it up by
// closing it.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime != nullptr && *runtime == '/' && std::filesystem::is_directory(runtime, ec)) {
        return runtime;
    }
    return "/tmp";
}

InstanceLock::~InstanceLock() {
    Release();
}

bool InstanceLock::Acquire(std::string_view program_name, const std::filesystem::path& folder) {
    Release();
    if (!IsPlainName(program_name)) return false;
    // /tmp is shared by every user: the user's number keeps one user's lock from blocking
    // another's game.
    std::string file = "kzvelden-";
    if (folder == "/tmp") file += std::to_string(getuid()) + "-";
    file += std::string(program_name) + ".lock";
    std::filesystem::path path = folder / file;

    // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would hold
    // the lock after this one ended.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // flock needs no write access, so a file that is only readable still serves.
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return true;
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) < 0 && errno == EINTR) {
    }
    if (rc < 0) {
        // errno is read before close can change it; a failure other than EWOULDBLOCK returns true
        // with nothing held.
        bool busy = errno == EWOULDBLOCK;
        close(fd);
        return !busy;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

}  // namespace kz
