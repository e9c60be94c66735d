// TStringList::LoadFromFile on Windows: the file opened alone, so one another program
// holds open is refused like a missing one, and so is a folder.
#include "tests/windows/WindowsFiles.h"
#include "vcl/StringList.h"
#include "win32/Cp1252Text.h"

#include <gtest/gtest.h>

namespace {

using win32::Cp1252;

class LoadFromFileTest : public ::testing::Test {
protected:
    wintest::TempFolder temp;
    const std::string& root = temp.Path();
};

TEST_F(LoadFromFileTest, LoadsTheLinesOfAFileWithAWindows1252Name) {
    wintest::WriteFile(root + Cp1252("Verzeichnis-ü.inf"), Cp1252("C:\\A\r\nC:\\Müller\nC:\\B"));
    TStringList list;
    list.LoadFromFile(root + Cp1252("Verzeichnis-ü.inf"));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), "C:\\A");
    EXPECT_EQ(list.Strings(1), AnsiString(Cp1252("C:\\Müller")));
    EXPECT_EQ(list.Strings(2), "C:\\B");
}

TEST_F(LoadFromFileTest, MissingHeldOpenOrAFolderRaiseTheOpenError) {
    wintest::WriteFile(root + "gehalten.inf", "C:\\A\r\n");
    // Another program has it open for writing and shares nothing.
    HANDLE held = ::CreateFileA((root + "gehalten.inf").c_str(), GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ::CreateDirectoryA((root + "ordner.inf").c_str(), nullptr);
    for (const char* name : {"fehlt.inf", "gehalten.inf", "ordner.inf"}) {
        TStringList list;
        list.Add("left over");
        try {
            list.LoadFromFile(root + name);
            ADD_FAILURE() << name << " loaded";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), "Datei " + root + name + Cp1252(" kann nicht geöffnet werden"));
        }
    }
    ::CloseHandle(held);
    TStringList list;
    list.LoadFromFile(root + "gehalten.inf");
    EXPECT_EQ(list.Count(), 1) << "loads once the other program lets go";
}

} // namespace
