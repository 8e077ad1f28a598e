#include "platform/files/binary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/text/text.h"

namespace kz {
namespace {

std::atomic<uint32_t> g_temp_counter{0};  // makes temporary file names unique in the process

// Closes a file descriptor when it leaves scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// Reads up to `count` bytes at `offset`, retrying interrupted and partial reads.
bool ReadAt(int fd, uint64_t offset, size_t count, std::string& out) {
    out.resize(count);
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string out;
    if (!ReadAt(f.fd, 0, static_cast<size_t>(st.st_size), out)) return std::nullopt;
    // A file that grew since its size was taken is read to its end.
    std::string more;
    while (ReadAt(f.fd, out.size(), 4096, more) && !more.empty()) out += more;
    return out;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t offset,
                                         size_t count) {
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    auto size = static_cast<uint64_t>(st.st_size);
    if (offset >= size) return std::string();
    if (count > size - offset) count = static_cast<size_t>(size - offset);
    std::string out;
    if (!ReadAt(f.fd, offset, count, out)) return std::nullopt;
    return out;
}

std::optional<uint64_t> FileSize(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_temp_counter++);
    {
        Fd f(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (f.fd < 0) return false;
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                ::unlink(temp.c_str());
                return false;
            }
            done += static_cast<size_t>(n);
        }
        bool ok = ::fsync(f.fd) == 0;
        ok = ::close(f.fd) == 0 && ok;
        f.fd = -1;
        if (!ok) {
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool WriteGbkTextFile(const std::filesystem::path& path, std::string_view utf8) {
    return WriteFileAtomic(path, Utf8ToGbk(utf8));
}

std::optional<std::string> ReadGbkTextFile(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return GbkToUtf8(*bytes);
}

}  // namespace kz
