// The built setup-pack started as a process of its own, so a test can race it, signal it,
// and tell a pack that hangs from one that ends: waits are bounded and a hung one is killed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace packtest {

inline const std::filesystem::path kTool =
    std::filesystem::path(SETUP_BINARY_DIR) / "tools" / "pack" / "setup-pack";

// setup-pack's command line as posix_spawn takes it; the words live as long as it does.
class ToolCommand {
public:
    explicit ToolCommand(const std::vector<std::string>& args) : words_{kTool.string()} {
        words_.insert(words_.end(), args.begin(), args.end());
        for (std::string& word : words_)
            argv_.push_back(word.data());
        argv_.push_back(nullptr);
    }
    ToolCommand(const ToolCommand&) = delete;
    ToolCommand& operator=(const ToolCommand&) = delete;
    char* const* Argv() const { return argv_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

class ToolProcess {
public:
    // Output and errors go to /dev/null; the three signals setup-pack handles start at
    // their default whatever the test runner ignores.
    explicit ToolProcess(const std::vector<std::string>& args) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&defaults, s);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        const ToolCommand command(args);
        const int spawned =
            ::posix_spawn(&pid_, kTool.c_str(), &actions, &attributes, command.Argv(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + kTool.string());
    }
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;
    ~ToolProcess() {
        if (!status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    pid_t Pid() const { return pid_; }

    // The wait status once it ended within `limit`; nothing when it is still running.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        constexpr auto kPoll = std::chrono::milliseconds(2);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!status_) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_)
                status_ = status;
            else if (std::chrono::steady_clock::now() >= deadline)
                break;
            else
                std::this_thread::sleep_for(kPoll);
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

} // namespace packtest
