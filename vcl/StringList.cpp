#include "vcl/StringList.h"

#include "win32/Cp1252Text.h"
#include "win32/FileRead.h"
#include "win32/HugePages.h"

#include <bit>
#include <cstring>
#include <emmintrin.h>

using win32::Cp1252;

namespace {

// The text is searched sixteen bytes at a time (SSE2, which every x86-64 processor has): a
// list of a million lines loads in little more than the time it takes to read it.
constexpr std::size_t kBlock = sizeof(__m128i);

// A bit for every CR, LF or zero byte among the sixteen bytes at `at`, the first byte in the
// lowest bit.
unsigned StopMask(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    const __m128i stops = _mm_or_si128(breaks, _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_epi8(stops));
}

// The same for the last bytes of a text, fewer than sixteen.
unsigned TailStopMask(const char* at, std::size_t count) {
    char tail[kBlock] = {};
    std::memcpy(tail, at, count);
    return StopMask(tail) & ((1U << count) - 1);
}

// Lines are counted as they are found; room for this many is made at first, and more as
// needed. Room beyond the lines found is never touched.
constexpr std::size_t kShortLine = 32;

constexpr int kBreakBits = 2;
constexpr std::size_t kBreakMask = (std::size_t{1} << kBreakBits) - 1;

std::size_t EntryFor(std::size_t end, std::size_t breakLength) {
    return end << kBreakBits | breakLength;
}
std::size_t EndOf(std::size_t entry) {
    return entry >> kBreakBits;
}
std::size_t NextStart(std::size_t entry) {
    return EndOf(entry) + (entry & kBreakMask);
}

// "Datei X kann nicht geöffnet werden", in the platform's words.
EFOpenError OpenError(const AnsiString& fileName) {
    return EFOpenError("Datei " + fileName + Cp1252(" kann nicht geöffnet werden"));
}

} // namespace

AnsiString TStringList::Strings(int index) const {
    const auto at = static_cast<std::size_t>(index);
    const std::size_t end = EndOf(entries_.at(at));
    const std::size_t start = at == 0 ? 0 : NextStart(entries_[at - 1]);
    return AnsiString(text_.View().substr(start, end - start));
}

void TStringList::Add(const AnsiString& s) {
    entries_.push_back(EntryFor(text_.Size() + s.size(), 0));
    text_.Append(s);
}

void TStringList::Clear() {
    text_.Clear();
    entries_.clear();
}

void TStringList::SetText(std::string_view text) {
    win32::ByteBlock block;
    block.Append(text);
    Index(std::move(block));
}

void TStringList::Index(win32::ByteBlock text) {
    text_ = std::move(text);
    entries_.clear();
    const char* const begin = text_.View().data();
    std::size_t size = text_.Size();
    entries_.reserve(size / kShortLine + 1);
    win32::AdviseHugePages(entries_.data(), entries_.capacity() * sizeof(TEntry));
    std::size_t line = 0; // where the current line starts
    for (std::size_t block = 0; block < size; block += kBlock) {
        unsigned stops = block + kBlock <= size ? StopMask(begin + block)
                                                : TailStopMask(begin + block, size - block);
        for (; stops != 0; stops &= stops - 1) {
            const std::size_t stop = block + static_cast<std::size_t>(std::countr_zero(stops));
            if (stop < line)
                continue; // the LF of a CR LF
            if (begin[stop] == '\0') {
                size = stop; // a zero byte ends the text
                text_.Truncate(size);
                break;
            }
            // CR LF is one break; LF CR is two, and the CR ends the next (empty) line.
            const std::size_t breakLength =
                stop + 1 < size && begin[stop] == '\r' && begin[stop + 1] == '\n' ? 2 : 1;
            entries_.push_back(EntryFor(stop, breakLength));
            line = stop + breakLength;
        }
    }
    if (line < size)
        entries_.push_back(EntryFor(size, 0));
}

void TStringList::LoadFromFile(const AnsiString& fileName) {
    win32::ByteBlock bytes;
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
