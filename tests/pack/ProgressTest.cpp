// The real setup-pack on a pseudo-terminal draws its progress (bar, files, bytes) and a
// closing line; with its output going to a pipe it says nothing at all.
#include "PackFixture.h"
#include "ToolProcess.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

using namespace packtest;

struct ToolRun {
    int Status = -1;
    std::string Output; // standard output and standard error together
};

// Runs the tool with both output streams on a fresh terminal, or on a pipe.
ToolRun RunTool(const std::vector<std::string>& args, bool onTerminal) {
    int reader = -1, writer = -1;
    if (onTerminal) {
        if (::openpty(&reader, &writer, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
    } else {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        reader = fds[0], writer = fds[1];
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writer, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writer, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, reader);
    const packtest::ToolCommand command(args);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, kTool.c_str(), &actions, nullptr, command.Argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(writer);
    ToolRun run;
    if (spawned != 0) {
        ::close(reader);
        throw std::runtime_error("cannot start " + kTool.string());
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(reader, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) // a terminal whose other side has closed reports EIO
            break;
        run.Output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(reader);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgressTest : public PackTest {
protected:
    ProgressTest() {
        Stage({{"Programm/daten.bin", testprefix::PatternedBytes(3 << 20)},
               {"Programm/klein.txt", "klein"}});
    }
};

TEST_F(ProgressTest, ATerminalSeesTheBarFilesAndBytes) {
    const fs::path output = temp.Path() / "Programm.tar.gz";
    const ToolRun run =
        RunTool({staging.string(), output.string(), "--setup-dir", setupDir.string()}, true);

    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_TRUE(fs::exists(output));
    // Redrawn in place: several states, the last one full.
    EXPECT_GT(std::count(run.Output.begin(), run.Output.end(), '\r'), 2) << run.Output;
    EXPECT_NE(
        run.Output.find("[##############################] 100%  6/6 files  3.0 MiB of 3.0 MiB"),
        std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("  0%"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("Packed 6 files into " + output.string()), std::string::npos)
        << run.Output;
}

TEST_F(ProgressTest, APipeSeesNothingUnlessSomethingIsWrong) {
    const fs::path output = temp.Path() / "Programm.zip";
    const ToolRun packed =
        RunTool({staging.string(), output.string(), "--setup-dir", setupDir.string()}, false);
    EXPECT_EQ(packed.Status, 0);
    EXPECT_EQ(packed.Output, "");
    EXPECT_TRUE(fs::exists(output));

    const ToolRun refused =
        RunTool({staging.string(), output.string(), "--setup-dir", setupDir.string()}, false);
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Output.find("exists already"), std::string::npos) << refused.Output;
}

TEST_F(ProgressTest, TheBuiltToolShipsTheBuiltProgram) {
    const fs::path output = temp.Path() / "Programm";
    const ToolRun run = RunTool({staging.string(), output.string()}, false);
    ASSERT_EQ(run.Status, 0) << run.Output;
    const fs::path app = fs::path(SETUP_BINARY_DIR) / "app";
    for (const char* name : {"Setup", "libFILE.so"})
        EXPECT_EQ(ReadFile(output / name), ReadFile(app / name)) << name;
    EXPECT_EQ(testprefix::ModeBits(output / "Setup") & 0111, 0111u);
}

} // namespace
