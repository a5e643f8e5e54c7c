#include "ShownText.h"

#include <algorithm>
#include <vector>

namespace {

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The offsets at which the text's characters begin.
std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsContinuation(text[i]))
            starts.push_back(i);
    return starts;
}

std::size_t RowsOf(std::size_t characters, std::size_t columns)
{
    return std::max<std::size_t>(1, (characters + columns - 1) / columns);
}

} // namespace

std::string ShownText(std::string_view text, BoxCapacity capacity)
{
    const std::size_t columns = std::max<std::size_t>(capacity.columns, 1);
    const std::size_t rows = std::max<std::size_t>(capacity.rows, 2);
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t count = starts.size();
    auto at = [&](std::size_t i) {
        return text[starts[i]];
    };

    // The lines a character-wide layout takes; CR is part of a line break.
    std::size_t needed = 0, line = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (at(i) == '\n') {
            needed += RowsOf(line, columns);
            line = 0;
        } else if (at(i) != '\r') {
            ++line;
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
    for (; head < count; ++head) {
        const char c = at(head);
        if (c == '\n') {
            if (row == headRows)
                break;
            ++row;
            column = 0;
        } else if (c != '\r') {
            if (column + 1 >= columns && row == headRows)
                break; // the last place of the last line is the mark's
            if (column == columns) {
                ++row;
                column = 0;
            }
            ++column;
        }
    }
    while (head > 0 && (at(head - 1) == '\r' || at(head - 1) == '\n'))
        --head;

    std::size_t tail = count, used = 0;
    line = 0;
    for (; tail > head; --tail) {
        const char c = at(tail - 1);
        if (c == '\r')
            continue;
        if (c == '\n') {
            used += RowsOf(line, columns);
            line = 0;
            if (used >= tailRows)
                break;
            continue;
        }
        if (used + RowsOf(line + 1, columns) > tailRows)
            break;
        ++line;
    }
    while (tail < count && (at(tail) == '\r' || at(tail) == '\n'))
        ++tail;

    const std::size_t headEnd = head < count ? starts[head] : text.size();
    const std::size_t tailBegin = tail < count ? starts[tail] : text.size();
    std::string shown(text.substr(0, headEnd));
    shown += kCutMark;
    shown += text.substr(tailBegin);
    return shown;
}
