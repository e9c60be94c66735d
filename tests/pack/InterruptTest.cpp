// setup-pack ended by SIGINT, SIGTERM or SIGHUP in the middle of a pack: its temporary
// output is gone, no output appears, and it ends by that signal, as its caller expects.
#include "PackFixture.h"
#include "ToolProcess.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>

namespace {

using namespace packtest;
using namespace std::chrono_literals;

constexpr auto kLimit = 60s;

// The temporaries of `output` beside it.
std::vector<fs::path> Temporaries(const fs::path& output) {
    std::vector<fs::path> found;
    const std::string prefix = "." + output.filename().string() + ".part-";
    for (const auto& e : fs::directory_iterator(output.parent_path()))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(e.path());
    return found;
}

TEST_F(PackTest, ASignalRemovesTheTemporaryOutputAndEndsThePackByThatSignal) {
    // Enough to take a while in every kind of output: many files, and bytes to compress.
    constexpr int kFiles = 3000;
    constexpr std::size_t kFileSize = 16 << 10;
    const std::string bytes = testprefix::PatternedBytes(kFileSize);
    for (int i = 0; i < kFiles; ++i)
        Stage({{"Daten/" + std::to_string(i / 100) + "/f" + std::to_string(i) + ".bin", bytes}});

    struct Case {
        int Signal;
        const char* Output;
    };
    for (const Case& c : {Case{SIGINT, "out"}, Case{SIGTERM, "out.zip"}, Case{SIGHUP, "out.tar.gz"},
                          Case{SIGTERM, "out"}, Case{SIGHUP, "out.zip"}, Case{SIGINT, "out.tgz"}}) {
        SCOPED_TRACE(std::string(c.Output) + " signal " + std::to_string(c.Signal));
        const fs::path output = temp.Path() / c.Output;
        ToolProcess tool({staging.string(), output.string(), "--setup-dir", setupDir.string()});
        // Caught in the act: stopped while its temporary exists, so it is mid-pack.
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (Temporaries(output).empty() && !tool.Wait(0ms) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_FALSE(tool.Wait(0ms).has_value()) << "the pack ended before it could be stopped";
        ASSERT_EQ(::kill(tool.Pid(), SIGSTOP), 0);
        ASSERT_FALSE(Temporaries(output).empty()) << "the pack ended before it could be stopped";

        ASSERT_EQ(::kill(tool.Pid(), c.Signal), 0);
        ASSERT_EQ(::kill(tool.Pid(), SIGCONT), 0);
        const auto status = tool.Wait(kLimit);
        ASSERT_TRUE(status.has_value()) << "it did not end";
        EXPECT_TRUE(WIFSIGNALED(*status)) << "status " << *status;
        if (WIFSIGNALED(*status)) {
            EXPECT_EQ(WTERMSIG(*status), c.Signal);
        }
        EXPECT_TRUE(Temporaries(output).empty());
        EXPECT_FALSE(fs::exists(output));
    }
}

} // namespace
