#include "vcl/StringList.h"

#include "win32/FileRead.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// The text is searched a machine word at a time: a list of a million lines loads in about
// the time it takes to read it.
using Word = std::uint64_t;
constexpr Word kEveryByte = 0x0101010101010101;
constexpr Word kLowBits = 0x7F7F7F7F7F7F7F7F;

Word LoadWord(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The top bit of every byte of `word` that equals `c`, and no other bit.
Word BytesEqual(Word word, char c) {
    const Word diff = word ^ (kEveryByte * static_cast<unsigned char>(c));
    return ~(((diff & kLowBits) + kLowBits) | diff | kLowBits);
}

// Where the first byte marked in `mask` lies in memory.
int FirstMarked(Word mask) {
    constexpr int kBitsPerByte = 8;
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(mask) / kBitsPerByte;
    else
        return std::countl_zero(mask) / kBitsPerByte;
}

// How many bytes `mask` marks: the marks moved to the low bit of each byte, then summed
// into the top byte by one multiplication.
std::size_t MarkedBytes(Word mask) {
    constexpr int kToLowBit = 7;
    constexpr int kTopByte = 56;
    return static_cast<std::size_t>(((mask >> kToLowBit) * kEveryByte) >> kTopByte);
}

// The first CR or LF from `from` on, or `end`.
const char* FindBreak(const char* from, const char* end) {
    for (; end - from >= std::ptrdiff_t(sizeof(Word)); from += sizeof(Word)) {
        const Word word = LoadWord(from);
        if (const Word breaks = BytesEqual(word, '\r') | BytesEqual(word, '\n'); breaks != 0)
            return from + FirstMarked(breaks);
    }
    while (from < end && *from != '\r' && *from != '\n')
        ++from;
    return from;
}

std::size_t CountLineFeeds(const char* from, const char* end) {
    std::size_t count = 0;
    for (; end - from >= std::ptrdiff_t(sizeof(Word)); from += sizeof(Word))
        count += MarkedBytes(BytesEqual(LoadWord(from), '\n'));
    return count + static_cast<std::size_t>(std::count(from, end, '\n'));
}

// "Datei X kann nicht geöffnet werden", in the platform's words.
EFOpenError OpenError(const AnsiString& fileName) {
    return EFOpenError("Datei " + fileName +
                       " kann nicht ge\xF6"
                       "ffnet werden");
}

} // namespace

AnsiString TStringList::Strings(int index) const {
    const TEntry& entry = entries_.at(static_cast<std::size_t>(index));
    return text_.substr(entry.Offset, entry.Length);
}

void TStringList::Add(const AnsiString& s) {
    entries_.push_back({text_.size(), s.size()});
    text_ += s;
}

void TStringList::Clear() {
    text_.clear();
    entries_.clear();
}

void TStringList::SetText(std::string_view text) {
    Index(std::string(text));
}

void TStringList::Index(std::string text) {
    text.resize(std::min(text.size(), text.find('\0')));
    text_ = std::move(text);
    entries_.clear();
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    entries_.reserve(CountLineFeeds(begin, end) + 1);
    for (const char* line = begin; line < end;) {
        const char* stop = FindBreak(line, end);
        entries_.push_back(
            {static_cast<std::size_t>(line - begin), static_cast<std::size_t>(stop - line)});
        // CR LF is one break; LF CR is two, and the CR starts the next (empty) line.
        line = stop + (stop + 1 < end && *stop == '\r' && stop[1] == '\n' ? 2 : 1);
    }
}

void TStringList::LoadFromFile(const AnsiString& fileName) {
    std::string bytes;
    switch (win32::ReadWholeFile(fileName, bytes)) {
    case win32::FileReadResult::OpenFailed:
        throw OpenError(fileName);
    case win32::FileReadResult::ReadFailed:
        throw EReadError("Fehler beim Lesen von " + fileName);
    case win32::FileReadResult::Ok:
        break;
    }
    Index(std::move(bytes));
}
