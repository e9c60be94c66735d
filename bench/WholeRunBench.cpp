// A whole run of the program on the headless backend, whose clock is virtual: the pauses
// the run must make cost no wall time, so the wall time is the run's own overhead. It is
// set against those pauses, (4 + D + 2F) x 250 ms for D folders and F files.
#include "app/InstallMain.h"
#include "app/InstallState.h"
#include "bench/TempPrefix.h"
#include "tests/support/HeadlessSession.h"
#include "tests/support/ProgramRun.h"
#include "vcl/Application.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

constexpr int kIdYes = 6;
constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1024 * kKiB;
// The button's centre in window coordinates: content border 2, then its left/top + 30.
constexpr TPoint kButtonCentre{2 + 6 + 30, 2 + 28 + 30};
const char* const kCaption = "Installiere neue Programmdateien";
const char* const kFolder = "C:\\Keldrano\\Daten";

// The archive of one run: `files` files of `size` bytes beside the two lists, in a fresh
// prefix, and the current folder there while it lives.
class Archive {
public:
    Archive(std::int64_t files, std::int64_t size) {
        const bench::fs::path source = prefix_.DriveC().parent_path() / "archive";
        bench::fs::create_directories(source);
        current_.emplace(source);
        const std::string content = bench::PatternedBytes(static_cast<std::size_t>(size));
        std::string list;
        for (std::int64_t i = 0; i < files; ++i) {
            const std::string name = "datei" + std::to_string(i) + ".dat";
            bench::WriteFile(source / name, content);
            list += std::string(kFolder) + "\\" + name + "\r\n";
        }
        bench::WriteFile(source / "InstDir.inf", std::string(kFolder) + "\r\n");
        bench::WriteFile(source / "InstFile.inf", list);
    }

private:
    bench::TempPrefix prefix_;
    std::optional<testprefix::ScopedCurrentFolder> current_;
};

void BM_WholeRun(benchmark::State& state) {
    const std::int64_t files = state.range(0);
    const std::int64_t size = state.range(1);
    double pauses = 0;
    double overhead = 0;
    for (auto _ : state) {
        Archive archive(files, size);
        THeadlessSession session;
        auto& backend = session.Backend();
        TProgramRun run;
        Form1->Show();
        backend.ProcessPending();
        auto* window = backend.FindWindow(kCaption);
        if (window == nullptr) {
            state.SkipWithError("no window");
            break;
        }
        backend.MessageBoxAnswers = {kIdYes};
        const auto clockBefore = backend.Now();

        const auto start = std::chrono::steady_clock::now();
        backend.Click(*window, kButtonCentre);
        backend.ProcessPending();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

        state.SetIterationTime(wall.count());
        if (InstallState.FirstClick || InstallState.InstallFailed) {
            state.SkipWithError("the run did not succeed");
            break;
        }
        pauses = static_cast<double>(backend.Now() - clockBefore) / 1000.0;
        overhead += wall.count();
    }
    state.counters["pauses_s"] = pauses;
    state.counters["overhead_pct"] =
        pauses > 0 ? 100.0 * overhead / static_cast<double>(state.iterations()) / pauses : 0;
    state.SetBytesProcessed(state.iterations() * files * size);
}

// Few iterations: each moves the whole archive, and the disk is shared.
BENCHMARK(BM_WholeRun)
    ->Args({1000, 64 * kKiB})
    ->Args({100, 8 * kMiB})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
