// Starting another program or a document, and the one-instance lock of a program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kz {

// Starts the program at `program` (a full path, never looked up on the search path and
// never run through a shell) with no arguments, in `folder` (empty: the caller's current
// directory). The program runs in a session of its own, so the caller may end at once
// without taking it along. True when the program was started.
bool StartProgram(const std::filesystem::path& program, const std::filesystem::path& folder = {});

// The program that opens a document for the desktop; "xdg-open" unless set. A name without
// a "/" is found on the search path, a path is used as it is.
void SetDocumentOpener(std::string opener);
const std::string& DocumentOpener();

// Opens `document` with the document opener, the path handed over as one argument (never
// through a shell). False when the document does not exist, the opener cannot start, or it
// ends within two seconds with a failure (as "xdg-open" does when no program can show the
// document); an opener still running then counts as having opened it.
bool OpenDocument(const std::filesystem::path& document);

// The folder of the lock files: $XDG_RUNTIME_DIR when it names a folder, else /tmp.
std::filesystem::path LockFolder();

// A lock that only one running instance of a program can hold, released when the holder
// ends or the lock is dropped (a lock file left by a holder that is gone refuses nobody).
// Programs of different names never block each other.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another instance of `program_name` holds the lock, or when the name is not
    // a plain word of letters, digits, "-" and "_". A lock file that cannot be opened at all
    // cannot tell anything, so the caller is let through (true).
    bool Acquire(std::string_view program_name, const std::filesystem::path& folder = LockFolder());
    void Release();
    bool held() const { return fd_ >= 0; }
    // The lock file of the last Acquire, and after a refusal the process id its holder wrote
    // into it (0 when it cannot be read): what a refused start tells.
    const std::filesystem::path& path() const { return path_; }
    int32_t holder() const { return holder_; }

private:
    int fd_ = -1;
    std::filesystem::path path_;
    int32_t holder_ = 0;
};

}  // namespace kz
