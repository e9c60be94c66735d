#include "vcl/StringList.h"

#include "win32/Paths.h"
#include "win32/UniqueFd.h"

#include <algorithm>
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
    auto next = [end](const char* from, char c) {
        const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return found != nullptr ? static_cast<const char*>(found) : end;
    };
    std::size_t lineFeeds = 0;
    for (const char* p = next(begin, '\n'); p != end; p = next(p + 1, '\n'))
        ++lineFeeds;
    entries_.reserve(lineFeeds + 1);
    AdviseHugePages(reinterpret_cast<char*>(entries_.data()), entries_.capacity() * sizeof(TEntry));
    // The next CR and the next LF, each searched for again only once passed: one pass
    // over the text whichever breaks it uses.
    const char* cr = next(begin, '\r');
    const char* lf = next(begin, '\n');
    for (const char* line = begin; line < end;) {
        const char* stop = std::min(cr, lf);
        entries_.push_back(
            {static_cast<std::size_t>(line - begin), static_cast<std::size_t>(stop - line)});
        // CR LF is one break; LF CR is two, and the CR starts the next (empty) line.
        line = stop + (stop + 1 < end && *stop == '\r' && stop[1] == '\n' ? 2 : 1);
        if (cr < line && line < end)
            cr = next(line, '\r');
        if (lf < line && line < end)
            lf = next(line, '\n');
    }
}

void TStringList::LoadFromFile(const AnsiString& fileName) {
    win32::MappedPath path = win32::MapWindowsPath(fileName);
    if (!path)
        throw OpenError(fileName);
    win32::UniqueFd fd(::open(path.Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid())
        throw OpenError(fileName);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw OpenError(fileName);
    // Opened without sharing: a file another program holds locked is refused.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw OpenError(fileName);

    Index(ReadAll(fd.Get(), fileName, st.st_size));
}
