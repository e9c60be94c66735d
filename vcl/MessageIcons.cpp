/*
 * Builds the two message-box icons from character pictures. Each picture is 32 rows of 32
 * characters, and Colour maps every character to a 32-bit pixel with its top byte full, or to zero
 * for transparent. Build turns a picture into a TIconImage row by row. MessageIcon builds each
 * image once and hands out references to it.
 */
#include "vcl/MessageIcons.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vcl {

namespace {

constexpr int kSide = 32;
using TPicture = std::array<std::string_view, kSide>;

// Picture characters; '.' is transparent.
std::uint32_t Colour(char ch) {
    // Any character not listed, '.' included, yields zero, which TBoxIcon does not paint.
    switch (ch) {
    case 'K':
        return 0xFF000000u; // outline
    case 'W':
        return 0xFFFFFFFFu; // bubble, cross
    case 'R':
        return 0xFFFF0000u; // disc
    case 'B':
        return 0xFF0000FFu; // question mark
    default:
        return 0; // transparent
    }
}

// A white speech bubble with a black outline and a blue question mark.
// clang-format off
constexpr TPicture kQuestion = {
    "................................",
    ".............KKKKKK.............",
    ".........KKKKWWWWWWKKKK.........",
    ".......KKWWWWWWWWWWWWWWKK.......",
    "......KWWWWWWWWWWWWWWWWWWK......",
    ".....KWWWWWWWWWWWWWWWWWWWWK.....",
    "....KWWWWWWWWBBBBBBWWWWWWWWK....",
    "...KWWWWWWWWBBBBBBBBWWWWWWWWK...",
    "..KWWWWWWWWBBBWWWWBBBWWWWWWWWK..",
    "..KWWWWWWWWBBBWWWWBBBWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWBBBWWWWWWWWWK..",
    ".KWWWWWWWWWWWWWWBBBWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWBBBWWWWWWWWWWWWK.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWBBBWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWBBBWWWWWWWWWWWK..",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWK...",
    "....KWWWWWWWWWWWWWWWWWWWWWWK....",
    ".....KWWWWWWWWWWWWWWWWWWWWK.....",
    "......KWWWWWWWWWWWWWWWWWWK......",
    ".......KKWWWWWWWWWWWWWWKK.......",
    ".........KWWWKKKKKKKKKK.........",
    "........KWWK....................",
    "........KWK.....................",
    ".......KWK......................",
    ".......KK.......................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

// A red disc with a black outline and a white cross.
// clang-format off
constexpr TPicture kStop = {
    "................................",
    "..............KKKK..............",
    "..........KKKKRRRRKKKK..........",
    "........KKRRRRRRRRRRRRKK........",
    ".......KRRRRRRRRRRRRRRRRK.......",
    "......KRRRRRRRRRRRRRRRRRRK......",
    ".....KRRRRRRRRRRRRRRRRRRRRK.....",
    "....KRRRRRRRRRRRRRRRRRRRRRRK....",
    "...KRRRRRRRRRRRRRRRRRRRRRRRRK...",
    "...KRRRRWWWRRRRRRRRRRWWWRRRRK...",
    "..KRRRRRRWWWRRRRRRRRWWWRRRRRRK..",
    "..KRRRRRRRWWWRRRRRRWWWRRRRRRRK..",
    "..KRRRRRRRRWWWRRRRWWWRRRRRRRRK..",
    "..KRRRRRRRRRWWWRRWWWRRRRRRRRRK..",
    ".KRRRRRRRRRRRWWWWWWRRRRRRRRRRRK.",
    ".KRRRRRRRRRRRRWWWWRRRRRRRRRRRRK.",
    ".KRRRRRRRRRRRRWWWWRRRRRRRRRRRRK.",
    ".KRRRRRRRRRRRWWWWWWRRRRRRRRRRRK.",
    "..KRRRRRRRRRWWWRRWWWRRRRRRRRRK..",
    "..KRRRRRRRRWWWRRRRWWWRRRRRRRRK..",
    "..KRRRRRRRWWWRRRRRRWWWRRRRRRRK..",
    "..KRRRRRRWWWRRRRRRRRWWWRRRRRRK..",
    "...KRRRRWWWRRRRRRRRRRWWWRRRRK...",
    "...KRRRRRRRRRRRRRRRRRRRRRRRRK...",
    "....KRRRRRRRRRRRRRRRRRRRRRRK....",
    ".....KRRRRRRRRRRRRRRRRRRRRK.....",
    "......KRRRRRRRRRRRRRRRRRRK......",
    ".......KRRRRRRRRRRRRRRRRK.......",
    "........KKRRRRRRRRRRRRKK........",
    "..........KKKKRRRRKKKK..........",
    "..............KKKK..............",
    "................................",
};
// clang-format on

TIconImage Build(const TPicture& picture) {
    TIconImage image;
    image.Width = kSide;
    image.Height = kSide;
    // Reserving the full 1024 pixels keeps the loop below from reallocating.
    image.Pixels.reserve(kSide * kSide);
    // Pixels are appended row by row, top row first, so the image lines up only while every row
    // holds exactly kSide characters.
    for (std::string_view row : picture)
        for (char ch : row)
            image.Pixels.push_back(Colour(ch));
    return image;
}

} // namespace

const TIconImage& MessageIcon(TMessageIconKind kind) {
    // Function-local statics are built on the first call, and under C++11 rules that first build
    // runs once even with concurrent callers. The returned references stay valid until the program
    // ends.
    static const TIconImage question = Build(kQuestion);
    static const TIconImage stop = Build(kStop);
    // The enum has two kinds, so anything but Stop gets the question picture.
    return kind == TMessageIconKind::Stop ? stop : question;
}

} // namespace vcl
