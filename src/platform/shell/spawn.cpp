// Starting programs and documents through posix_spawn, detached in their own session.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/shell.h"

extern char** environ;

namespace kz {
namespace {

// The document opener setting.
std::string g_document_opener = "xdg-open";

// How long the document opener is watched for a failure: "xdg-open" with no program for the
// page ends at once with a status of its own; one that found a browser returns or runs on.
constexpr auto kOpenerVerdict = std::chrono::milliseconds(2000);

// Runs `file` with `args` (args[0] included) detached from the caller, in `folder` unless it
// is empty. With `search_path` a name without "/" is looked up on PATH (the document opener
// only). The child is waited for on a thread of its own so that it never lingers as a
// zombie while the caller runs on; `exit_status`, when given, receives its exit status (or
// -1 when a signal ended it). False when it could not be started.
bool SpawnDetached(const std::string& file, const std::vector<std::string>& args,
                   const std::filesystem::path& folder, bool search_path,
                   std::future<int>* exit_status = nullptr) {
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return false;
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        posix_spawnattr_destroy(&attr);
        return false;
    }
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    int rc = search_path ? posix_spawnp(&pid, file.c_str(), &actions, &attr, argv.data(), environ)
                         : posix_spawn(&pid, file.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;
    std::promise<int> ended;
    if (exit_status) *exit_status = ended.get_future();
    std::thread([pid, ended = std::move(ended)]() mutable {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ended.set_value(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }).detach();
    return true;
}

bool IsExecutableFile(const std::filesystem::path& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0;
}

}  // namespace

bool StartProgram(const std::filesystem::path& program, const std::filesystem::path& folder) {
    if (!program.is_absolute() || !IsExecutableFile(program)) return false;
    return SpawnDetached(program.string(), {program.string()}, folder, false);
}

void SetDocumentOpener(std::string opener) {
    g_document_opener = opener.empty() ? "xdg-open" : std::move(opener);
}

const std::string& DocumentOpener() {
    return g_document_opener;
}

bool OpenDocument(const std::filesystem::path& document) {
    std::error_code ec;
    if (document.empty() || !std::filesystem::exists(document, ec)) return false;
    std::filesystem::path full = std::filesystem::absolute(document, ec);
    if (ec) return false;
    std::future<int> exit_status;
    if (!SpawnDetached(g_document_opener, {g_document_opener, full.string()}, {}, true,
                       &exit_status)) {
        return false;
    }
    // An opener that ends at once with a failure (no browser to hand the page to) did not
    // open it; one still running has handed it on, or shows it itself.
    if (exit_status.wait_for(kOpenerVerdict) == std::future_status::timeout) return true;
    return exit_status.get() == 0;
}

}  // namespace kz
