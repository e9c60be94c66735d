// setup-pack against a staging folder that changes under it: files and folders swapped for
// links out of it or for pipes while packs run (nothing from outside is ever packed, no
// pack hangs), a fan of links (refused at once, not walked), a file growing or shrinking
// while it is copied into a folder (refused, as the archives refuse it).
#include "PackFixture.h"
#include "ToolProcess.h"

#include "tools/pack/Utf8Locale.h"
#include "win32/linux/FaultInjection.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace packtest;
using namespace std::chrono_literals;

// The same size, so that only the identity of the file tells them apart.
const std::string kStaged = "staged content, harmless";
const std::string kSecret = "SECRET from outside!!!!!";
constexpr auto kRaceTime = 3s;
constexpr auto kHangLimit = 60s; // far beyond any pack of this tree, even on a busy machine

// Every file in an archive by name, read as an unpacker would.
std::map<std::string, std::string> ReadArchive(const fs::path& path) {
    pack::Utf8Locale locale;
    std::map<std::string, std::string> files;
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
    archive_read_support_format_all(a.get());
    archive_read_support_filter_all(a.get());
    if (archive_read_open_filename(a.get(), path.c_str(), 1 << 16) != ARCHIVE_OK)
        return files;
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a.get(), &entry) == ARCHIVE_OK) {
        std::string content;
        char buffer[1 << 14];
        la_ssize_t got = 0;
        while ((got = archive_read_data(a.get(), buffer, sizeof buffer)) > 0)
            content.append(buffer, static_cast<std::size_t>(got));
        files[archive_entry_pathname_utf8(entry)] = content;
    }
    return files;
}

// What a finished pack holds, file name to content, whatever its kind.
std::map<std::string, std::string> PackedFiles(const fs::path& output) {
    if (!fs::is_directory(output))
        return ReadArchive(output);
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(output))
        files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

// Swaps two entries back and forth, atomically each time, until stopped.
class Swapper {
public:
    Swapper(fs::path a, fs::path b)
        : thread_([this, a = std::move(a), b = std::move(b)] {
              while (!stop_)
                  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
                      ++swaps_;
          }) {}
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;
    ~Swapper() {
        stop_ = true;
        thread_.join();
    }
    long Swaps() const { return swaps_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};

struct RaceCase {
    const char* Name;
    const char* Victim; // below the staging folder
    // Makes what the victim is swapped with, at `spare`; `outside` holds the secret.
    std::function<void(const fs::path& spare, const fs::path& outside)> MakeSpare;
};

const std::vector<RaceCase> kRaces = {
    {"a file swapped for a link to a file outside", "Daten/opfer.txt",
     [](const fs::path& spare, const fs::path& outside) {
         fs::create_symlink(outside / "opfer.txt", spare);
     }},
    {"a folder swapped for a link to a folder outside", "Daten",
     [](const fs::path& spare, const fs::path& outside) { fs::create_symlink(outside, spare); }},
    {"a file swapped for a pipe", "Daten/opfer.txt",
     [](const fs::path& spare, const fs::path&) { ASSERT_EQ(::mkfifo(spare.c_str(), 0644), 0); }},
};

TEST_F(PackTest, SwapsDuringPacksNeverPackAnythingFromOutsideNorHang) {
    const fs::path outside = temp.Path() / "outside";
    fs::create_directories(outside);
    WriteFile(outside / "opfer.txt", kSecret);
    for (const RaceCase& race : kRaces) {
        SCOPED_TRACE(race.Name);
        fs::remove_all(staging);
        Stage(
            {{"Daten/opfer.txt", kStaged}, {"Daten/anderes.txt", "other"}, {"bei/mir.txt", "me"}});
        const fs::path spare = temp.Path() / "spare";
        fs::remove_all(spare);
        race.MakeSpare(spare, outside);

        int packed = 0, refused = 0;
        {
            Swapper swapper(staging / race.Victim, spare);
            const auto end = std::chrono::steady_clock::now() + kRaceTime;
            for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
                const fs::path output =
                    temp.Path() / (std::string("out") + (i % 3 == 0   ? ""
                                                         : i % 3 == 1 ? ".zip"
                                                                      : ".tar.gz"));
                ToolProcess tool(
                    {staging.string(), output.string(), "--setup-dir", setupDir.string()});
                const auto status = tool.Wait(kHangLimit);
                ASSERT_TRUE(status.has_value()) << "pack " << i << " hung";
                ASSERT_TRUE(WIFEXITED(*status)) << "pack " << i << " ended by a signal";
                const int code = WEXITSTATUS(*status);
                ASSERT_TRUE(code == 0 || code == 1) << "pack " << i << " exited " << code;
                if (code == 0) {
                    ++packed;
                    const auto files = PackedFiles(output);
                    for (const auto& [name, content] : files)
                        ASSERT_EQ(content.find("SECRET"), std::string::npos)
                            << "pack " << i << " took " << name << " from outside";
                    const std::string top = fs::is_directory(output) ? "" : "out/";
                    ASSERT_EQ(files.count(top + "opfer.txt"), 1u) << "pack " << i;
                    EXPECT_EQ(files.at(top + "opfer.txt"), kStaged) << "pack " << i;
                } else {
                    ++refused;
                    EXPECT_FALSE(fs::exists(output));
                }
                fs::remove_all(output);
            }
            EXPECT_GT(swapper.Swaps(), 0);
        }
        // Nothing half-made is left beside the outputs.
        for (const auto& e : fs::directory_iterator(temp.Path()))
            EXPECT_EQ(e.path().filename().string().find(".out"), std::string::npos) << e.path();
        std::cout << race.Name << ": " << packed << " packed, " << refused << " refused\n";
        EXPECT_GT(packed + refused, 0);
    }
}

TEST_F(PackTest, AFanOfLinksIsRefusedAtOnceNamingBothWays) {
    // Each level holds two links to the next: walked through its links, the tree would
    // hold 2^40 folders.
    constexpr int kLevels = 40;
    auto level = [](int k) { return "L" + std::string(k < 10 ? "0" : "") + std::to_string(k); };
    for (int k = 0; k < kLevels; ++k) {
        fs::create_directories(staging / level(k));
        WriteFile(staging / level(k) / ("f" + std::to_string(k) + ".txt"), "x");
        if (k + 1 < kLevels)
            for (const char* link : {"a", "b"})
                fs::create_symlink("../" + level(k + 1), staging / level(k) / link);
    }
    const PackResult r = Pack(temp.Path() / "out.zip");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("folders reached twice"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("    L01 and L00/a\n"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("    L01 and L00/b\n"), std::string::npos) << r.Err;
    // Twenty groups shown, the other ones counted; every line short enough to read.
    EXPECT_NE(r.Err.find("    ... and " + std::to_string(2 * (kLevels - 1) - 20) + " more\n"),
              std::string::npos)
        << r.Err;
    std::istringstream lines(r.Err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LT(line.size(), 300u) << line;
    EXPECT_FALSE(fs::exists(temp.Path() / "out.zip"));
}

// The copy into the folder output calls back after each step: there the test changes the
// file being copied.
class ChangingFileTest : public PackTest {
protected:
    ~ChangingFileTest() override {
        win32::testing::SetCopyFault(nullptr);
        win32::testing::SetCopyStepLimit(0);
        win32::testing::SetFirstCopyMethod(win32::testing::CopyMethod::Clone);
    }
};

TEST_F(ChangingFileTest, AFileThatGrowsOrShrinksWhileCopiedIntoAFolderIsRefused) {
    constexpr std::size_t kSize = 1 << 20, kStep = 1 << 16;
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Change;
    };
    const std::vector<Case> cases = {
        {"grows", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "more"; }},
        {"shrinks", [](const fs::path& p) { fs::resize_file(p, kSize / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(staging);
        Stage({{"Daten/gross.bin", testprefix::PatternedBytes(kSize)}});
        const fs::path file = staging / "Daten" / "gross.bin";
        win32::testing::SetFirstCopyMethod(win32::testing::CopyMethod::CopyFileRange);
        win32::testing::SetCopyStepLimit(kStep);
        bool changed = false;
        win32::testing::SetCopyFault([&](std::uint64_t copied) {
            if (copied == kStep && !changed) { // a step into the big file, not Setup's
                c.Change(file);
                changed = true;
            }
            return 0;
        });
        const PackResult r = Pack(temp.Path() / "out");
        win32::testing::SetCopyFault(nullptr);
        EXPECT_TRUE(changed);
        EXPECT_EQ(r.Status, 1);
        EXPECT_NE(r.Err.find("Daten/gross.bin changed while it was packed"), std::string::npos)
            << r.Err;
        EXPECT_EQ(testprefix::Entries(temp.Path()), (std::set<std::string>{"setup", "staging"}));
    }
}

} // namespace
