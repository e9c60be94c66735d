// The file calls' cases that both builds must answer alike, the Windows build under wine
// being the reference: folder path limits, the \\?\ and \\.\ prefixes, files another
// program holds. Each build's test runs the table below a folder of its own.
#pragma once

#include "file/FILE.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace filecases {

enum class Call {
    CreateFullPath, // CreateFullPath(Line)
    CopyTo,         // CopyFileA(Root + kSource, Line, FALSE)
    CopyFrom,       // CopyFileA(Line, Root + kCopy, FALSE)
    Delete,         // DeleteFileA(Line), Root + kDoomed written before
};

// Files the runner writes below the root before every case.
inline const std::string kSource = "quelle.txt";
inline const std::string kDoomed = "weg.txt";
inline const std::string kCopy = "kopie.txt";

struct Case {
    const char* Name;
    Call What;
    std::string Line;
    bool Succeeds;
    std::string MustExist;  // a Windows path there afterwards, or empty
    std::string MustBeGone; // a Windows path not there afterwards, or empty
    bool Held = false;      // the file named by Line is held by another program meanwhile
};

// A folder path of exactly `length` characters below `root` (shorter than that, ending in
// "\"), in components of at most 200 characters.
inline std::string FolderOfLength(const std::string& root, std::size_t length) {
    constexpr std::size_t kComponent = 100;
    std::string path = root;
    for (char letter = 'a';; ++letter) {
        const std::size_t room = length - path.size();
        if (room <= 2 * kComponent)
            return path.append(room, letter);
        path.append(kComponent, letter) += '\\';
    }
}

// `root` is a full Windows path ending in "\".
inline std::vector<Case> Cases(const std::string& root) {
    constexpr std::size_t kLongestFolder = 248;
    const std::string limit = FolderOfLength(root, kLongestFolder);
    const std::string over = FolderOfLength(root, kLongestFolder + 1);
    return {
        {"folder path of 248 characters", Call::CreateFullPath, limit, true, limit, ""},
        {"folder path of 249 characters", Call::CreateFullPath, over, false, "", over},
        {"folder below \\\\?\\", Call::CreateFullPath, "\\\\?\\" + root + "Lang\\Weg", true,
         root + "Lang\\Weg", ""},
        {"folder below \\\\.\\", Call::CreateFullPath, "\\\\.\\" + root + "Punkt", true,
         root + "Punkt", ""},
        {"folder on a share below \\\\?\\UNC", Call::CreateFullPath,
         "\\\\?\\UNC\\nirgends\\freigabe\\x", false, "", ""},
        {"copy to \\\\?\\", Call::CopyTo, "\\\\?\\" + root + kCopy, true, root + kCopy, ""},
        {"copy from \\\\.\\", Call::CopyFrom, "\\\\.\\" + root + kSource, true, root + kCopy, ""},
        {"delete through \\\\?\\", Call::Delete, "\\\\?\\" + root + kDoomed, true, "",
         root + kDoomed},
        {"delete a file another program holds", Call::Delete, root + kDoomed, false, root + kDoomed,
         "", true},
        {"copy a file another program holds locked", Call::CopyFrom, root + kSource, false, "",
         root + kCopy, true},
    };
}

// What a build's test provides: files on Windows paths and its CopyFileA and DeleteFileA.
class Site {
public:
    virtual ~Site() = default;
    virtual void WriteFile(const std::string& file, const std::string& content) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Another program's hold on the file, shared with no one (on Linux: an exclusive lock),
    // until the result is dropped.
    virtual std::shared_ptr<void> Hold(const std::string& file) = 0;
    virtual bool Copy(const std::string& from, const std::string& to) = 0;
    virtual bool Delete(const std::string& file) = 0;
};

inline void Run(const std::string& root, Site& site) {
    for (const Case& c : Cases(root)) {
        SCOPED_TRACE(c.Name);
        site.WriteFile(root + kSource, "Quelle");
        site.WriteFile(root + kDoomed, "weg damit");
        site.Delete(root + kCopy);
        const std::shared_ptr<void> held = c.Held ? site.Hold(c.Line) : nullptr;
        bool succeeded = false;
        switch (c.What) {
        case Call::CreateFullPath:
            succeeded = CreateFullPath(c.Line.c_str()) != 0;
            break;
        case Call::CopyTo:
            succeeded = site.Copy(root + kSource, c.Line);
            break;
        case Call::CopyFrom:
            succeeded = site.Copy(c.Line, root + kCopy);
            break;
        case Call::Delete:
            succeeded = site.Delete(c.Line);
            break;
        }
        EXPECT_EQ(succeeded, c.Succeeds);
        if (!c.MustExist.empty()) {
            EXPECT_TRUE(site.Exists(c.MustExist)) << c.MustExist;
        }
        if (!c.MustBeGone.empty()) {
            EXPECT_FALSE(site.Exists(c.MustBeGone)) << c.MustBeGone;
        }
    }
}

} // namespace filecases
