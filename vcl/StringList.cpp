#include "vcl/StringList.h"

#include "win32/FileRead.h"
#include "win32/HugePages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <emmintrin.h>

namespace {

// The text is searched sixteen bytes at a time (SSE2, which every x86-64 processor has): a
// list of a million lines loads in little more than the time it takes to read it.
constexpr std::size_t kBlock = sizeof(__m128i);

// A bit for every CR or LF among the sixteen bytes at `at`, the first byte in the lowest bit.
unsigned BreakMask(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    return static_cast<unsigned>(_mm_movemask_epi8(breaks));
}

// The same for the last bytes of a text, fewer than sixteen.
unsigned TailBreakMask(const char* at, std::size_t count) {
    char tail[kBlock] = {};
    std::memcpy(tail, at, count);
    return BreakMask(tail);
}

struct TextExtent {
    std::size_t Size;      // up to the first zero byte
    std::size_t LineFeeds; // within Size
};

// One pass finds both. Each LF found subtracts -1 from its byte of a counter; the counters
// are summed before one of them can overflow. A run of blocks holding a zero byte is
// counted again byte by byte, up to that byte.
TextExtent MeasureText(const char* text, std::size_t size) {
    constexpr std::size_t kBlocksPerSum = 255;
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    std::size_t lineFeeds = 0;
    std::size_t at = 0;
    while (size - at >= kBlock) {
        const std::size_t blocks = std::min((size - at) / kBlock, kBlocksPerSum);
        __m128i counters = zero;
        __m128i zeros = zero;
        std::size_t next = at;
        for (std::size_t i = 0; i < blocks; ++i, next += kBlock) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + next));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, lineFeed));
            zeros = _mm_or_si128(zeros, _mm_cmpeq_epi8(bytes, zero));
        }
        if (_mm_movemask_epi8(zeros) != 0)
            break;
        const __m128i sums = _mm_sad_epu8(counters, zero);
        lineFeeds += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                     static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        at = next;
    }
    const char* const end = std::find(text + at, text + size, '\0');
    lineFeeds += static_cast<std::size_t>(std::count(text + at, end, '\n'));
    return {static_cast<std::size_t>(end - text), lineFeeds};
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
    return AnsiString(text_.View().substr(entry.Offset, entry.Length));
}

void TStringList::Add(const AnsiString& s) {
    entries_.push_back({text_.Size(), s.size()});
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
    const TextExtent extent = MeasureText(text.View().data(), text.Size());
    text.Truncate(extent.Size);
    text_ = std::move(text);
    entries_.clear();
    const char* const begin = text_.View().data();
    const std::size_t size = text_.Size();
    entries_.reserve(extent.LineFeeds + 1);
    win32::AdviseHugePages(entries_.data(), entries_.capacity() * sizeof(TEntry));
    std::size_t line = 0; // where the current line starts
    for (std::size_t block = 0; block < size; block += kBlock) {
        unsigned breaks = block + kBlock <= size ? BreakMask(begin + block)
                                                 : TailBreakMask(begin + block, size - block);
        for (; breaks != 0; breaks &= breaks - 1) {
            const std::size_t stop = block + static_cast<std::size_t>(std::countr_zero(breaks));
            if (stop < line)
                continue; // the LF of a CR LF
            entries_.push_back({line, stop - line});
            // CR LF is one break; LF CR is two, and the CR ends the next (empty) line.
            line =
                stop + (stop + 1 < size && begin[stop] == '\r' && begin[stop + 1] == '\n' ? 2 : 1);
        }
    }
    if (line < size)
        entries_.push_back({line, size - line});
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
