// The one-instance lock: flock on a lock file named by the program.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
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

// The holder's process id, as text, is the whole content of the lock file.
void WriteHolder(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
}

int32_t ReadHolder(int fd) {
    char text[16] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    const long pid = std::strtol(text, nullptr, 10);
    return pid > 0 && pid <= INT32_MAX ? static_cast<int32_t>(pid) : 0;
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
    path_.clear();
    holder_ = 0;
    if (!IsPlainName(program_name)) return false;
    // /tmp is shared by every user: the user's number keeps one user's lock from blocking
    // another's game.
    std::string file = "kzvelden-";
    if (folder == "/tmp") file += std::to_string(getuid()) + "-";
    file += std::string(program_name) + ".lock";
    path_ = folder / file;

    bool writable = true;
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        writable = false;
        fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) return true;
    // The lock is the file's flock, which the system drops with its holder: whatever a
    // holder that is gone left in the file counts for nothing.
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) < 0 && errno == EINTR) {
    }
    if (rc < 0) {
        bool busy = errno == EWOULDBLOCK;
        if (busy) holder_ = ReadHolder(fd);
        close(fd);
        return !busy;
    }
    if (writable) WriteHolder(fd);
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
