// An unsorted list of byte strings that loads a text file by the platform's line rule. The
// entries lie one after another in one block, so a long list loads without an allocation
// per line.
#pragma once

#include "vcl/Exception.h"
#include "vcl/Types.h"
#include "win32/ByteBlock.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A file that cannot be opened, or cannot be read.
class EFOpenError : public Exception {
    using Exception::Exception;
};
class EReadError : public Exception {
    using Exception::Exception;
};

class TStringList {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    // A copy of the entry; std::out_of_range for an index outside the list.
    AnsiString Strings(int index) const;
    void Add(const AnsiString& s);
    void Clear();

    // Replaces the entries with the lines of `text`: CR LF, a lone CR and a lone LF end a
    // line (LF CR is two ends with an empty line between); a break at the very end adds no
    // entry; a zero byte ends the text. Lines are kept as they are, blanks included.
    void SetText(std::string_view text);
    // Opens an existing file (a Windows path) for reading, alone, and loads its lines.
    // Anything but a regular file, and a file another program locks (flock or a record
    // lock), fails at once with EFOpenError.
    void LoadFromFile(const AnsiString& fileName);

private:
    // Where a line ends in the block, shifted left by two, and the length of its break (0
    // to 2) below: the next line starts after the break, so eight bytes hold a line.
    using TEntry = std::size_t;

    // Takes `text` as the list's block and indexes its lines.
    void Index(win32::ByteBlock text);

    win32::ByteBlock text_;
    std::vector<TEntry> entries_;
};
