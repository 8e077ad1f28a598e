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

// Opens a regular file for reading. O_NONBLOCK keeps the open from waiting for a writer
// when the name is a FIFO; such a file, a device or a folder is then refused.
int OpenRegular(const std::filesystem::path& path, struct stat& st) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void SetWhy(std::error_code* why, int err) {
    if (why != nullptr) *why = std::error_code(err, std::generic_category());
}

// Makes a finished rename durable: the folder's entry is flushed too.
bool FlushFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, uint64_t max_size) {
    std::string out;
    if (!ReadWholeFile(path, out, max_size)) return std::nullopt;
    return out;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, uint64_t max_size) {
    struct stat st {};
    Fd f(OpenRegular(path, st));
    if (f.fd < 0 || static_cast<uint64_t>(st.st_size) > max_size) return false;
    if (!ReadAt(f.fd, 0, static_cast<size_t>(st.st_size), bytes)) return false;
    // A file that grew since its size was taken is read to its end (or to the limit).
    std::string more;
    while (ReadAt(f.fd, bytes.size(), 4096, more) && !more.empty()) {
        bytes += more;
        if (bytes.size() > max_size) return false;
    }
    return true;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t offset,
                                         size_t count) {
    struct stat st {};
    Fd f(OpenRegular(path, st));
    if (f.fd < 0) return std::nullopt;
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

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::error_code* why) {
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_temp_counter++);
    {
        Fd f(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (f.fd < 0) {
            SetWhy(why, errno);
            return false;
        }
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                SetWhy(why, errno);
                ::unlink(temp.c_str());
                return false;
            }
            done += static_cast<size_t>(n);
        }
        int err = ::fsync(f.fd) == 0 ? 0 : errno;
        if (::close(f.fd) != 0 && err == 0) err = errno;
        f.fd = -1;
        if (err != 0) {
            SetWhy(why, err);
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetWhy(why, errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is in place; a folder that cannot be flushed loses at worst this write
    // on a power cut, so it does not undo it.
    FlushFolder(path);
    return true;
}

bool IsAtomicWriteTemp(std::string_view file_name, int64_t* pid) {
    const size_t tmp = file_name.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0) return false;
    const std::string_view tail = file_name.substr(tmp + 4);
    const size_t dash = tail.find('-');
    if (dash == std::string_view::npos || !AllDigits(tail.substr(0, dash)) ||
        !AllDigits(tail.substr(dash + 1)) || dash > 18) {
        return false;
    }
    if (pid != nullptr) *pid = std::stoll(std::string(tail.substr(0, dash)));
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

bool ReadGbkTextFile(const std::filesystem::path& path, std::string& utf8, std::string& bytes) {
    if (!ReadWholeFile(path, bytes)) return false;
    GbkToUtf8(bytes, utf8);
    return true;
}

}  // namespace kz
