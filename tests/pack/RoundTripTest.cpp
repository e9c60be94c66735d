// The whole chain: a staged tree packed into a folder, a .zip and a .tar.gz, unpacked as a
// person would, and installed by the program itself (a headless whole run): every staged
// file arrives at its place byte for byte with its mode, every folder exists, and only the
// lists and Setup's files stay behind.
#include "PackFixture.h"

#include "app/InstallMain.h"
#include "app/InstallState.h"
#include "tests/support/HeadlessSession.h"
#include "tests/support/ProgramRun.h"
#include "tools/pack/Utf8Locale.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace packtest;
using testprefix::PatternedBytes;

const AnsiString kMainCaption = "Installiere neue Programmdateien";

// Unpacks with libarchive as bsdtar does in a UTF-8 locale.
void UnpackWithLibarchive(const fs::path& archivePath, const fs::path& into) {
    pack::Utf8Locale locale;
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
    archive_read_support_format_all(a.get());
    archive_read_support_filter_all(a.get());
    ASSERT_EQ(archive_read_open_filename(a.get(), archivePath.c_str(), 1 << 16), ARCHIVE_OK);
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a.get(), &entry) == ARCHIVE_OK) {
        const char* name = archive_entry_pathname_utf8(entry);
        ASSERT_NE(name, nullptr);
        const fs::path path = into / name;
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            fs::create_directories(path);
            continue;
        }
        // Zip entries written as a stream carry their size after the data: read to the end.
        std::string content;
        char buffer[1 << 14];
        la_ssize_t got = 0;
        while ((got = archive_read_data(a.get(), buffer, sizeof buffer)) > 0)
            content.append(buffer, static_cast<std::size_t>(got));
        ASSERT_EQ(got, 0) << archive_error_string(a.get());
        WriteFile(path, content);
        fs::permissions(path, static_cast<fs::perms>(archive_entry_perm(entry)));
    }
}

// Unpacks the way a person on Linux does, in the plain C locale.
void UnpackWithTar(const fs::path& archivePath, const fs::path& into) {
    const std::string command =
        "cd '" + into.string() + "' && LC_ALL=C tar -xzf '" + archivePath.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class RoundTripTest : public PackTest {
protected:
    RoundTripTest() {
        // The sample as authors stage it, and what it lacks: a larger file, an empty
        // folder, letters beyond Latin-1, a program file.
        const fs::path sample = fs::path(SETUP_SOURCE_DIR) / "examples" / "Keldrano";
        fs::copy(sample, staging, fs::copy_options::recursive);
        Stage({{"Keldrano/Daten/gross.bin", PatternedBytes(300000)},
               {"Keldrano/Leer/Noch leerer/"},
               {"Keldrano/Dokumente/\xC5\x92uvre \xE2\x82\xAC.txt", "Preis in Euro"},
               {"Keldrano/bin/start", "#!/bin/sh\necho los\n", 0750}});
    }

    // Setup started in `folder` against a fresh drive C:, the question answered No so
    // every folder must be made; true when the run reported success.
    bool Install(const fs::path& folder, const fs::path& prefix) {
        fs::create_directories(prefix / "drive_c");
        testprefix::ScopedEnv env("WINEPREFIX", prefix.c_str());
        testprefix::ScopedCurrentFolder current(folder);
        THeadlessSession session;
        auto& backend = session.Backend();
        TProgramRun run;
        Form1->Show();
        backend.ProcessPending();
        auto* window = backend.FindWindow(kMainCaption);
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return false;
        const TControl* button = Form1->InstallBtn;
        const TPoint origin = button->WindowOrigin();
        backend.MessageBoxAnswers = {IDNO};
        backend.Click(*window, {origin.X + button->Width() / 2, origin.Y + button->Height() / 2});
        backend.ProcessPending();
        EXPECT_TRUE(backend.MessageBoxAnswers.empty()) << "the question was not asked";
        return !InstallState.FirstClick && !InstallState.InstallFailed;
    }

    // Every staged folder and file is on drive C: as staged; only Setup's files and the
    // lists are left where Setup ran.
    void ExpectInstalled(const fs::path& folder, const fs::path& prefix) {
        const fs::path driveC = prefix / "drive_c";
        EXPECT_EQ(Snapshot(driveC), Snapshot(staging));
        EXPECT_EQ(testprefix::Entries(folder),
                  (std::set<std::string>{"InstDir.inf", "InstFile.inf", "Setup", "libFILE.so"}));
        EXPECT_EQ(testprefix::ModeBits(folder / "Setup") & 0111, 0111u);
    }
};

TEST_F(RoundTripTest, APackedFolderInstallsEveryStagedFile) {
    const fs::path output = temp.Path() / "Keldrano";
    const PackResult r = Pack(output);
    ASSERT_EQ(r.Status, 0) << r.Err;
    ASSERT_TRUE(fs::exists(output / "W\xC3\xB6rter.txt"));

    EXPECT_TRUE(Install(output, temp.Path() / "prefix"));
    ExpectInstalled(output, temp.Path() / "prefix");
}

TEST_F(RoundTripTest, UnpackedArchivesInstallEveryStagedFile) {
    struct Way {
        const char* Output;
        void (*Unpack)(const fs::path&, const fs::path&);
    };
    for (const Way& way :
         {Way{"Keldrano.zip", UnpackWithLibarchive}, Way{"Keldrano.tar.gz", UnpackWithLibarchive},
          Way{"Keldrano.tar.gz", UnpackWithTar}}) {
        SCOPED_TRACE(way.Output);
        const fs::path output = temp.Path() / way.Output;
        fs::remove(output);
        const PackResult r = Pack(output);
        ASSERT_EQ(r.Status, 0) << r.Err;

        const fs::path unpacked = temp.Path() / "unpacked";
        fs::remove_all(unpacked);
        fs::create_directories(unpacked);
        way.Unpack(output, unpacked);
        // One folder named after the archive, holding the archive's files.
        ASSERT_EQ(testprefix::Entries(unpacked), std::set<std::string>{"Keldrano"});
        const fs::path folder = unpacked / "Keldrano";
        EXPECT_EQ(ReadFile(folder / "W\xC3\xB6rter.txt"),
                  ReadFile(staging / "Keldrano" / "Daten" / "W\xC3\xB6rter.txt"));

        const fs::path prefix = temp.Path() / "prefix";
        fs::remove_all(prefix);
        EXPECT_TRUE(Install(folder, prefix));
        ExpectInstalled(folder, prefix);
    }
}

} // namespace
