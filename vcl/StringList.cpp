#include "vcl/StringList.h"

#include "win32/FileRead.h"

namespace {

// "Datei X kann nicht geöffnet werden", in the platform's words.
EFOpenError OpenError(const AnsiString& fileName) {
    return EFOpenError("Datei " + fileName +
                       " kann nicht ge\xF6"
                       "ffnet werden");
}

} // namespace

void TStringList::SetText(std::string_view text) {
    strings_.clear();
    text = text.substr(0, text.find('\0'));
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            strings_.emplace_back(text.substr(i));
            break;
        }
        strings_.emplace_back(text.substr(i, end - i));
        // CR LF is one break; LF CR is two, and the CR starts the next (empty) line.
        i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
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
    SetText(bytes);
}
