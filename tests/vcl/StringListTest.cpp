/*
 * Tests how TStringList splits text into lines, both from memory and from files. kLineCases is
 * shared by the SetText and LoadFromFile tests: CR LF, LF and CR each end a line, LF followed by
 * CR counts as two breaks, a zero byte ends the text, and every other byte, including a byte-order
 * mark or Windows-1252 letters, is kept. Other tests check where Add appends after SetText, that
 * breaks are found at every offset and in long texts, and that a zero byte truncates the text
 * wherever it falls. The file tests check case-insensitive lookup that prefers the exact name, and
 * that missing, locked, special or badly named files raise EFOpenError naming the file.
 */
#include "vcl/StringList.h"

#include "tests/support/TestPrefix.h"
#include "win32/linux/UniqueFd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testprefix::WriteFile;
using Lines = std::vector<AnsiString>;

// Copies the entries in order, so a whole list can be compared with one EXPECT_EQ.
Lines Entries(const TStringList& list) {
    Lines out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Strings(i));
    return out;
}

struct LineCase {
    const char* what;
    std::string bytes;
    Lines expected;
};

const LineCase kLineCases[] = {
    {"CR LF", "C:\\A\r\nC:\\B\r\n", {"C:\\A", "C:\\B"}},
    {"LF", "C:\\A\nC:\\B\n", {"C:\\A", "C:\\B"}},
    {"CR", "C:\\A\rC:\\B\r", {"C:\\A", "C:\\B"}},
    {"no final break", "C:\\A\r\nC:\\B", {"C:\\A", "C:\\B"}},
    {"blank line inside", "A\r\n\r\nB", {"A", "", "B"}},
    {"LF CR gives an empty line after each", "A\n\rB\n\r", {"A", "", "B", ""}},
    {"zero byte ends the text", std::string("A\r\nB\0C\r\nD", 9), {"A", "B"}},
    {"blanks and tabs kept", "  C:\\A \t\r\n", {"  C:\\A \t"}},
    {"byte-order mark stays in the first line",
     "\xEF\xBB\xBF"
     "A\r\nB",
     {"\xEF\xBB\xBF"
      "A",
      "B"}},
    {"empty file", "", {}},
    {"one line break", "\r\n", {""}},
    {"lone LF", "\n", {""}},
    {"breaks of every kind in turn",
     "A\rB\rC\nD\nE\r\nF\n\rG\r",
     {"A", "B", "C", "D", "E", "F", "", "G"}},
    {"CR only, then LF only", "A\rB\r\rC\nD\n\nE", {"A", "B", "", "C", "D", "", "E"}},
    {"Windows-1252 bytes pass unchanged", "C:\\M\xFCller\r\n", {"C:\\M\xFCller"}},
};

class StringListFiles : public testprefix::PrefixTest {};

TEST(StringList, SplitsByTheLineRule) {
    for (const LineCase& c : kLineCases) {
        TStringList list;
        // None of the expected lists contains "left over", so SetText must replace earlier entries
        // rather than add to them.
        list.Add("left over");
        list.SetText(c.bytes);
        EXPECT_EQ(Entries(list), c.expected) << c.what;
    }
}

// An entry added after the lines of a text starts after the text's last break.
TEST(StringList, AddsAfterTheLinesOfAText) {
    // After "A\n\r" the LF and the CR each end a line, so an empty line comes before "C". After a
    // zero byte, whatever follows ("D") is dropped, and "C" goes straight after "B".
    const LineCase cases[] = {
        {"after CR LF", "A\r\nB\r\n", {"A", "B", "C"}},
        {"after LF CR", "A\n\r", {"A", "", "C"}},
        {"without a final break", "A\r\nB", {"A", "B", "C"}},
        {"after a zero byte", std::string("A\r\nB\0D", 6), {"A", "B", "C"}},
        {"after nothing", "", {"C"}},
    };
    for (const LineCase& c : cases) {
        TStringList list;
        list.SetText(c.bytes);
        list.Add("C");
        EXPECT_EQ(Entries(list), c.expected) << c.what;
    }
}

// The text is searched in blocks: a break is found at every place in a block and where it
// straddles two, and a long text keeps every line.
TEST(StringList, FindsBreaksAtEveryPlace) {
    struct Break {
        const char* bytes;
        // This is true for "\n\r" and "\r\r", which are two breaks each and so leave an empty line
        // between the two halves.
        bool emptyLineBetween;
    };
    constexpr int kLongest = 40;
    for (const Break& brk : {Break{"\r\n", false}, Break{"\n\r", true}, Break{"\r", false},
                             Break{"\n", false}, Break{"\r\r", true}}) {
        // The break moves through every offset of a text of 40 letters plus the break. With before
        // = 0 the first line is empty but is still kept.
        for (int before = 0; before < kLongest; ++before) {
            const std::string first(static_cast<std::size_t>(before), 'x');
            const std::string second(static_cast<std::size_t>(kLongest - before), 'y');
            TStringList list;
            list.SetText(first + brk.bytes + second);
            const Lines expected =
                brk.emptyLineBetween ? Lines{first, "", second} : Lines{first, second};
            EXPECT_EQ(Entries(list), expected) << "break " << ::testing::PrintToString(brk.bytes)
                                               << " after " << before << " bytes";
        }
    }

    constexpr int kLines = 20000;
    const char* const breaks[] = {"\r\n", "\n", "\r"};
    std::string text;
    for (int i = 0; i < kLines; ++i)
        text += "C:\\Ordner\\Datei" + std::to_string(i) + breaks[i % 3];
    TStringList list;
    list.SetText(text);
    ASSERT_EQ(list.Count(), kLines);
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(list.Strings(i), "C:\\Ordner\\Datei" + std::to_string(i)) << i;
}

// A zero byte ends the text wherever it lies in a long one, and so do the lines found.
TEST(StringList, ZeroByteEndsALongTextAnywhere) {
    constexpr std::size_t kLines = 1000;
    const std::string line = "Zeile";
    const std::string lineBreak = "\r\n";
    std::string text;
    for (std::size_t i = 0; i < kLines; ++i)
        text += line + lineBreak;
    // Each line takes 7 bytes. A zero at 4096 gives 4096 / 7 = 585 whole lines plus "Z" (remainder
    // 1). A zero at 4079 or 4080 lands on the CR or the LF, so the line before it stays whole.
    const std::size_t stride = line.size() + lineBreak.size();
    // Lines before the zero, and what of the line it falls in is kept.
    for (const std::size_t zeroAt : {std::size_t{0}, std::size_t{3}, std::size_t{4079},
                                     std::size_t{4080}, std::size_t{4096}, text.size() - 1}) {
        std::string damaged = text;
        damaged[zeroAt] = '\0';
        Lines expected(zeroAt / stride, line);
        // min caps the partial piece at the line's length, because a zero on the CR or LF keeps
        // the full "Zeile". A remainder of 0 adds no piece at all.
        if (const std::size_t partial = std::min(zeroAt % stride, line.size()); partial > 0)
            expected.push_back(line.substr(0, partial));
        TStringList list;
        list.SetText(damaged);
        EXPECT_EQ(Entries(list), expected) << "zero at " << zeroAt;
    }
}

TEST_F(StringListFiles, LoadsFilesByTheSameRule) {
    for (const LineCase& c : kLineCases) {
        WriteFile(Cwd() / "InstDir.inf", c.bytes);
        TStringList list;
        list.LoadFromFile("InstDir.inf");
        EXPECT_EQ(Entries(list), c.expected) << c.what;
    }
}

TEST_F(StringListFiles, FindsTheFileWithoutRegardToCaseExactNameFirst) {
    // Only the upper-case file exists at first, so it is found although the name's case differs.
    WriteFile(Cwd() / "INSTDIR.INF", "upper\r\n");
    TStringList list;
    list.LoadFromFile("InstDir.inf");
    EXPECT_EQ(Entries(list), Lines{"upper"});
    // Now both spellings exist, and the exact name must win.
    WriteFile(Cwd() / "InstDir.inf", "exact\r\n");
    list.LoadFromFile("InstDir.inf");
    EXPECT_EQ(Entries(list), Lines{"exact"});
}

TEST_F(StringListFiles, FilesThatCannotBeOpenedRaiseAnErrorNamingThem) {
    std::filesystem::create_directory(Cwd() / "InstDir.inf");
    WriteFile(Cwd() / "Locked.inf", "x\r\n");
    // flock takes an exclusive lock through a second descriptor, which stays open while the loads
    // below run.
    win32::UniqueFd holder(::open((Cwd() / "Locked.inf").c_str(), O_RDONLY));
    ASSERT_EQ(::flock(holder.Get(), LOCK_EX | LOCK_NB), 0);

    // Record locks, the other way Linux programs keep a file: a classic write lock and an
    // open-file-description read lock, each on a file of its own.
    WriteFile(Cwd() / "Written.inf", "x\r\n");
    win32::UniqueFd writer(::open((Cwd() / "Written.inf").c_str(), O_RDWR));
    struct flock wholeFile {};
    wholeFile.l_type = F_WRLCK;
    wholeFile.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(writer.Get(), F_SETLK, &wholeFile), 0);
    WriteFile(Cwd() / "Shared.inf", "x\r\n");
    win32::UniqueFd reader(::open((Cwd() / "Shared.inf").c_str(), O_RDONLY));
    wholeFile.l_type = F_RDLCK;
    ASSERT_EQ(::fcntl(reader.Get(), F_OFD_SETLK, &wholeFile), 0);
    // Neither a pipe without a writer nor a device may hold the load up.
    ASSERT_EQ(::mkfifo((Cwd() / "Pipe.inf").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", Cwd() / "Device.inf");

    // Each name must fail with EFOpenError, and the message must contain the name: a missing file,
    // a directory, three locked files, a FIFO with no writer, a link to /dev/zero, a name
    // containing '|', and the empty name.
    for (const char* name : {"Missing.inf", "InstDir.inf", "Locked.inf", "Written.inf",
                             "Shared.inf", "Pipe.inf", "Device.inf", "bad|name.inf", ""}) {
        TStringList list;
        list.Add("kept");
        try {
            list.LoadFromFile(name);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the loop still tries the
            // remaining names.
            ADD_FAILURE() << name << " loaded";
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find(name), std::string::npos) << e.Message();
        }
    }
}

} // namespace
