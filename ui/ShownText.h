#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one rule for a text too large for a box, in every program.
//
// A box never grows past the screen, so it shows at most so many lines of so
// many characters. A text that would need more keeps its head and its tail
// around one "…": a message that quotes a huge field still shows how it begins
// and what it says at its end ("… は整数ではありません."). The text is never
// altered otherwise: no line break is inserted, wrapping is the box's job.
struct BoxCapacity
{
    // Columns on one line of the box, and lines that fit on the screen. A
    // column is as wide as a half-width character (a digit); the wide
    // characters of East Asian scripts take two. A program measures both on
    // its screen with the box's font, erring on the small side.
    std::size_t columns = 0;
    std::size_t rows = 0;
    // Whether the box breaks a word too long for a line. Windows' message box
    // breaks lines between words only, and grows with a longer word: for it
    // no word may be longer than half a line, a cut one included.
    bool breaksWords = true;
};

// The text, followed by the suffix, as the box shows it. Text is UTF-8; a line
// n columns wide takes n / columns lines, rounded up (at least one). The two
// are laid out as one text but never copied into one: a suffix after a huge
// text costs no copy of it.
std::string ShownText(std::string_view text, BoxCapacity capacity, std::string_view suffix = {});

// The mark that stands where a text has been cut.
inline constexpr std::string_view kCutMark = "…";
