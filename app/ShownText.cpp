#include "ShownText.h"

#include <algorithm>

namespace {

// The text is walked byte by byte, a character at a time: a text that quotes
// a huge field is cut without copying or indexing the whole of it.
bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t Next(std::string_view text, std::size_t at)
{
    do
        ++at;
    while (at < text.size() && IsContinuation(text[at]));
    return at;
}

std::size_t Previous(std::string_view text, std::size_t at)
{
    do
        --at;
    while (at > 0 && IsContinuation(text[at]));
    return at;
}

// The columns a character takes: two for the wide characters of East Asian
// scripts (kanji, kana, full-width forms), one for the rest, half-width kana
// included.
std::size_t Width(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) & 0x3F : 0;
    };
    const auto lead = static_cast<unsigned char>(text[at]);
    char32_t code = lead;
    if (lead >= 0xF0)
        code = 0x10000; // beyond the basic plane: emoji and rare kanji
    else if (lead >= 0xE0)
        code = char32_t((lead & 0x0F) << 12 | byte(at + 1) << 6 | byte(at + 2));
    else if (lead >= 0xC0)
        code = char32_t((lead & 0x1F) << 6 | byte(at + 1));
    const bool halfWidthKana = code >= 0xFF61 && code <= 0xFFDC;
    return code >= 0x1100 && !halfWidthKana ? 2 : 1;
}

// The lines a line of text that wide takes. A wide character that does not
// fit at the end of a line moves to the next, so a line may leave one column
// empty.
std::size_t RowsOf(std::size_t width, std::size_t columns)
{
    const std::size_t filled = columns > 1 ? columns - 1 : 1;
    return std::max<std::size_t>(1, (width + filled - 1) / filled);
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

std::string ShownText(std::string_view text, BoxCapacity capacity)
{
    const std::size_t columns = std::max<std::size_t>(capacity.columns, 1);
    const std::size_t rows = std::max<std::size_t>(capacity.rows, 2);

    // The lines a character-wide layout takes; CR is part of a line break.
    std::size_t needed = 0, line = 0;
    for (std::size_t at = 0; at < text.size() && needed <= rows; at = Next(text, at)) {
        if (text[at] == '\n') {
            needed += RowsOf(line, columns);
            line = 0;
        } else if (text[at] != '\r') {
            line += Width(text, at);
        }
    }
    needed += RowsOf(line, columns);
    if (needed <= rows)
        return std::string(text);

    // The head fills the first half of the lines, with room for the mark on
    // its last one. The tail fills the rest: laid out after the mark it takes
    // no more lines than laid out on its own.
    const std::size_t headRows = rows / 2;
    const std::size_t tailRows = rows - headRows;

    std::size_t head = 0, row = 1, column = 0;
    for (; head < text.size(); head = Next(text, head)) {
        const char c = text[head];
        if (c == '\n') {
            if (row == headRows)
                break;
            ++row;
            column = 0;
        } else if (c != '\r') {
            const std::size_t width = Width(text, head);
            if (column + width > columns) {
                if (row == headRows)
                    break;
                ++row;
                column = 0;
            }
            // The last line keeps room for the mark, itself a wide character.
            if (row == headRows && column + width + 2 > columns)
                break;
            column += width;
        }
    }
    while (head > 0 && IsLineBreak(text[head - 1]))
        --head;

    std::size_t tail = text.size(), used = 0;
    line = 0;
    while (tail > head) {
        const std::size_t at = Previous(text, tail);
        const char c = text[at];
        if (c == '\n') {
            used += RowsOf(line, columns);
            line = 0;
            if (used >= tailRows)
                break;
        } else if (c != '\r') {
            const std::size_t width = Width(text, at);
            if (used + RowsOf(line + width, columns) > tailRows)
                break;
            line += width;
        }
        tail = at;
    }
    while (tail < text.size() && IsLineBreak(text[tail]))
        ++tail;

    std::string shown;
    shown.reserve(head + kCutMark.size() + (text.size() - tail));
    shown += text.substr(0, head);
    shown += kCutMark;
    shown += text.substr(tail);
    return shown;
}
