#include "vcl/StringList.h"

#include "win32/Paths.h"
#include "win32/UniqueFd.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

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

// Asks for huge pages under a large buffer not yet touched: a list of a million lines then
// takes a few dozen page faults instead of fourteen thousand. Only a hint; nothing changes if
// refused.
void AdviseHugePages(char* data, std::size_t size) {
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (first + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (first + size) & ~(kHugePage - 1);
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// The whole file, read in one call where it can be: the size it had when opened sizes the
// buffer, and whatever it has grown by since is read as well.
std::string ReadAll(int fd, const AnsiString& fileName, off_t size) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size) + kReadChunk);
    AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(bytes.capacity());
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EReadError("Fehler beim Lesen von " + fileName);
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

// "Datei X kann nicht geöffnet werden", in the platform's words.
EFOpenError OpenError(const AnsiString& fileName) {
    return EFOpenError("Datei " + fileName +
                       " kann nicht ge\xF6"
                       "ffnet werden");
}

// Whether another program locks the file, by flock or by a record lock (POSIX or
// open-file-description), the two ways Linux programs keep a file to themselves.
bool HeldByAnother(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return true;
    struct flock probe {};
    probe.l_type = F_WRLCK; // conflicts with every lock of another owner, read or write
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0) {
        probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &probe) != 0)
            return false;
    }
    return probe.l_type != F_UNLCK;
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
    AdviseHugePages(reinterpret_cast<char*>(entries_.data()), entries_.capacity() * sizeof(TEntry));
    for (const char* line = begin; line < end;) {
        const char* stop = FindBreak(line, end);
        entries_.push_back(
            {static_cast<std::size_t>(line - begin), static_cast<std::size_t>(stop - line)});
        // CR LF is one break; LF CR is two, and the CR starts the next (empty) line.
        line = stop + (stop + 1 < end && *stop == '\r' && stop[1] == '\n' ? 2 : 1);
    }
}

void TStringList::LoadFromFile(const AnsiString& fileName) {
    win32::MappedPath path = win32::MapWindowsPath(fileName);
    if (!path)
        throw OpenError(fileName);
    // Non-blocking, so a pipe or a device in the list's place fails at once, not never.
    win32::UniqueFd fd(::open(path.Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid())
        throw OpenError(fileName);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw OpenError(fileName);
    // Opened without sharing: a file another program holds locked is refused.
    if (HeldByAnother(fd.Get()))
        throw OpenError(fileName);

    Index(ReadAll(fd.Get(), fileName, st.st_size));
}
