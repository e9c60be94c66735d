// Whole runs of the program with the system's own file calls (CopyFileA, DeleteFileA,
// FILE.dll's CreateFullPath) on real Windows paths, on the headless backend's virtual
// clock: what lands on disk, what stays, and how long the reports held the thread.
#include "app/InstallMain.h"
#include "app/InstallState.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ListText.h"
#include "tests/windows/WindowsFiles.h"
#include "win32/Cp1252Text.h"

#include <string>
#include <vector>

namespace {

using win32::Cp1252;

using vcl::headless::TJournalEntry;
using wintest::ReadFile;
using wintest::WriteFile;

// The status text a successful run leaves, turned into Windows-1252 by Cp1252 so it compares byte
// for byte with the program's AnsiString captions; the line breaks are "\n\r", in that order.
const AnsiString kSuccessSummary = Cp1252("Meldung:\n\rInstallation erfolgreich beendet!\n\rSie "
                                          "können das installierte Programm jetzt ausführen!");

// The members are built in the order they are declared: temp, then root from it, then the archive
// folder, then the change into it. They are torn down in reverse, so the old current folder is
// restored before TempFolder removes the tree, because Windows will not delete a folder that is a
// process's current folder.
class WindowsRunTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ShowWindow();
        // Cleared after ShowWindow, so Beeps counts only what the test's run does.
        backend->Journal.clear();
    }

    void Lists(const std::vector<std::string>& folders, const std::vector<std::string>& files) {
        // Both lists go into the archive folder, which is the current folder for the whole test.
        WriteFile(archive + "InstDir.inf", testprefix::ListText(folders));
        WriteFile(archive + "InstFile.inf", testprefix::ListText(files));
    }

    // Presses Start with the answer ready and lets the run go to its end.
    unsigned long long Run(int answer) {
        const unsigned long long start = backend->Now();
        // The answer is queued before the click, so the message box the run opens finds it
        // waiting.
        backend->MessageBoxAnswers = {answer};
        backend->Click(Window(), kStartButtonCentre);
        backend->ProcessPending();
        // The difference is virtual clock time, so the expected pauses can be compared exactly.
        return backend->Now() - start;
    }

    int Beeps() const {
        int n = 0;
        for (const auto& e : backend->Journal)
            n += e.What == TJournalEntry::Kind::Beep;
        return n;
    }

    wintest::TempFolder temp;
    const std::string root = temp.Path();
    // Creates the folder as part of initialising the member, so it exists before inArchive changes
    // into it.
    const std::string archive = [this] {
        ::CreateDirectoryA((root + "archiv").c_str(), nullptr);
        return root + "archiv\\";
    }();
    wintest::ScopedCurrentFolder inArchive{archive};
};

TEST_F(WindowsRunTest, YesCreatesFoldersMovesFilesAndOverwrites) {
    const std::string dest = root + "Keldrano\\";
    WriteFile(archive + "prog.exe", "program");
    WriteFile(archive + Cp1252("Wörter.txt"), "Umlaute");
    ::CreateDirectoryA(dest.c_str(), nullptr);
    WriteFile(dest + "alt.txt", "old destination");
    WriteFile(archive + "alt.txt", "new content");
    // With the answer Yes a folder that fails (a drive that is not there) is no failure.
    Lists({dest + "bin", dest + "Daten", wintest::MissingDrive() + "\\Fehlt"},
          {dest + "bin\\prog.exe", dest + Cp1252("Daten\\Wörter.txt"), dest + "alt.txt"});

    const unsigned long long elapsed = Run(IDYES);

    EXPECT_EQ(ReadFile(dest + "bin\\prog.exe"), "program");
    EXPECT_EQ(ReadFile(dest + Cp1252("Daten\\Wörter.txt")), "Umlaute");
    EXPECT_EQ(ReadFile(dest + "alt.txt"), "new content");
    for (const AnsiString& moved :
         {AnsiString("prog.exe"), AnsiString(Cp1252("Wörter.txt")), AnsiString("alt.txt")})
        EXPECT_FALSE(wintest::Exists(archive + moved)) << moved;
    EXPECT_EQ(Form1->Status->Caption(), kSuccessSummary);
    EXPECT_EQ(Form1->InstallBtn->Caption(), "Ende");
    // Six is the number of lines in the two lists: three folder lines and three file lines.
    EXPECT_EQ(Form1->Progress->Position(), 6);
    EXPECT_EQ(elapsed, (4 + 3 + 2 * 3) * kMessagePause);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(WindowsRunTest, NoWithABlockedFolderMovesNothing) {
    const std::string dest = root + "Keldrano\\";
    ::CreateDirectoryA(dest.c_str(), nullptr);
    WriteFile(dest + "blockiert", "a file where a folder should go");
    WriteFile(archive + "prog.exe", "program");
    Lists({dest + "blockiert\\unter", dest + "bin"}, {dest + "bin\\prog.exe"});

    const unsigned long long elapsed = Run(IDNO);

    EXPECT_TRUE(wintest::IsFolder(dest + "bin")) << "every folder line is tried";
    EXPECT_EQ(ReadFile(archive + "prog.exe"), "program");
    EXPECT_FALSE(wintest::Exists(dest + "bin\\prog.exe"));
    EXPECT_EQ(ReadFile(dest + "blockiert"), "a file where a folder should go");
    EXPECT_EQ(Beeps(), 2) << "the folder's error and the abandon error";
    // Six message pauses and two error pauses, against thirteen message pauses and none when the
    // answer is Yes.
    EXPECT_EQ(elapsed, (3 + 2 + 1) * kMessagePause + 2 * kErrorPause);
    EXPECT_TRUE(InstallState.InstallFailed);
    EXPECT_NE(Form1->Status->Caption().find("Es sind Fehler"), AnsiString::npos);
}

} // namespace
