/*
 * Judges one Windows-1252 path component against Windows' naming rules: refused characters, device
 * names, and names left empty after trimming. IsCreatableName combines the three checks. Device
 * names are matched ignoring ASCII case only, after the extension and trailing blanks are cut.
 */
#include "win32/NameRules.h"

#include <array>

namespace win32 {

namespace {

constexpr std::string_view kRefusedCharacters = "<>:\"|?*";
constexpr unsigned char kFirstPrintable = 0x20;

constexpr std::array<std::string_view, 4> kFixedDevices = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};
constexpr std::array<std::string_view, 2> kConsoleDevices = {"CONIN$", "CONOUT$"};
// Windows counts the superscripts one, two and three (Windows-1252) as port numbers too.
constexpr std::string_view kSuperscriptDigits = "\xB9\xB2\xB3";

// Only ASCII letters change. Bytes above 0x7F stay as they are, so device names match only in
// ASCII case.
char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The second argument must already be upper case, as every device table is.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view upper) {
    if (a.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != upper[i])
            return false;
    return true;
}

template <std::size_t N>
bool IsOneOf(std::string_view base, const std::array<std::string_view, N>& names) {
    for (const auto name : names)
        if (EqualsIgnoringAsciiCase(base, name))
            return true;
    return false;
}

bool IsNumberedDevice(std::string_view base) {
    constexpr std::size_t kLength = 4;
    // The name must be exactly four bytes: "com7" matches, while "COM0" fails the digit test and
    // "COM10" fails the length.
    if (base.size() != kLength)
        return false;
    const char number = base[3];
    if ((number < '1' || number > '9') && kSuperscriptDigits.find(number) == std::string_view::npos)
        return false;
    return IsOneOf(base.substr(0, 3), kNumberedDevices);
}

} // namespace

bool HasRefusedCharacter(std::string_view name) noexcept {
    for (char c : name) {
        if (static_cast<unsigned char>(c) < kFirstPrintable ||
            kRefusedCharacters.find(c) != std::string_view::npos)
            return true;
    }
    return false;
}

bool IsReservedDeviceName(std::string_view name) noexcept {
    // "CON.txt" and "CON .txt" both name the console: the extension and the blanks before
    // it do not count.
    std::string_view base = name.substr(0, name.find('.'));
    const auto last = base.find_last_not_of(' ');
    // An all-blank or empty base becomes empty and matches no device.
    base = last == std::string_view::npos ? std::string_view{} : base.substr(0, last + 1);
    if (IsOneOf(base, kConsoleDevices))
        return true;
    return IsOneOf(base, kFixedDevices) || IsNumberedDevice(base);
}

std::string_view TrimTrailingDotsAndBlanks(std::string_view name) noexcept {
    // For "a. ." the last kept byte is 'a', giving "a". A name of only dots and blanks gives an
    // empty view.
    const auto last = name.find_last_not_of(". ");
    return last == std::string_view::npos ? std::string_view{} : name.substr(0, last + 1);
}

bool IsCreatableName(std::string_view name) noexcept {
    return !HasRefusedCharacter(name) && !IsReservedDeviceName(name) &&
           !TrimTrailingDotsAndBlanks(name).empty();
}

} // namespace win32
