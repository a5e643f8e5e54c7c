#include "ShownText.h"

#include <algorithm>

namespace {

// The text and its suffix, walked as one text without joining them: a message
// that quotes a huge field is cut without copying it.
class Text
{
public:
    Text(std::string_view text, std::string_view suffix) : text_(text), suffix_(suffix) {}

    std::size_t size() const { return text_.size() + suffix_.size(); }
    char operator[](std::size_t at) const
    {
        return at < text_.size() ? text_[at] : suffix_[at - text_.size()];
    }
    // The bytes from `from` up to `to`.
    void AppendTo(std::string &out, std::size_t from, std::size_t to) const
    {
        const std::size_t split = text_.size();
        if (from < split)
            out += text_.substr(from, std::min(to, split) - from);
        if (to > split)
            out += suffix_.substr(std::max(from, split) - split, to - std::max(from, split));
    }

private:
    std::string_view text_, suffix_;
};

// The text is walked byte by byte, a character at a time: a text that quotes
// a huge field is cut without copying or indexing the whole of it.
bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t Next(const Text &text, std::size_t at)
{
    do
        ++at;
    while (at < text.size() && IsContinuation(text[at]));
    return at;
}

std::size_t Previous(const Text &text, std::size_t at)
{
    do
        --at;
    while (at > 0 && IsContinuation(text[at]));
    return at;
}

// The columns a character takes: two for the wide characters of East Asian
// scripts (kanji, kana, full-width forms), one for the rest, half-width kana
// included.
std::size_t Width(const Text &text, std::size_t at)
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

// The lines a line of text that wide takes, when each line is filled to at
// least that many columns.
std::size_t RowsOf(std::size_t width, std::size_t filled)
{
    return width == 0 ? 1 : 1 + (width - 1) / filled; // no overflow, however wide a line may be
}

// The width of the word that the character at `at` continues, from one of
// `word` columns before it. A line may break at a blank and around a wide
// character, which is a word of its own.
std::size_t WordWith(const Text &text, std::size_t at, std::size_t word)
{
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        return 0;
    const std::size_t width = Width(text, at);
    return width == 2 ? width : word + width;
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

std::string ShownText(std::string_view whole, BoxCapacity capacity, std::string_view suffix)
{
    const Text text(whole, suffix);
    const std::size_t columns = std::max<std::size_t>(capacity.columns, 4);
    const std::size_t rows = std::max<std::size_t>(capacity.rows, 2);
    // A wide character that does not fit at the end of a line moves to the
    // next, so a line may leave one column empty; where lines break between
    // words only, and no word is longer than half a line, half.
    const std::size_t longestWord = capacity.breaksWords ? text.size() : columns / 2;
    const std::size_t filled = capacity.breaksWords ? columns - 1 : columns / 2;

    // The lines the text takes; CR is part of a line break.
    std::size_t needed = 0, line = 0, word = 0;
    bool wordTooLong = false;
    for (std::size_t at = 0; at < text.size() && needed <= rows && !wordTooLong;
         at = Next(text, at)) {
        word = WordWith(text, at, word);
        wordTooLong = word > longestWord;
        if (text[at] == '\n') {
            needed += RowsOf(line, filled);
            line = 0;
        } else if (text[at] != '\r') {
            line += Width(text, at);
        }
    }
    needed += RowsOf(line, filled);
    if (needed <= rows && !wordTooLong) {
        std::string shown;
        text.AppendTo(shown, 0, text.size());
        return shown;
    }

    // The head fills the first half of the lines, with room for the mark on
    // its last one. The tail fills the rest: laid out after the mark it takes
    // no more lines than laid out on its own.
    const std::size_t headRows = rows / 2;
    const std::size_t tailRows = rows - headRows;

    // The word the mark stands in is at most a head's half and a tail's half.
    const std::size_t headWord = longestWord / 2, tailWord = longestWord / 2 - 2;
    std::size_t head = 0, row = 1, column = 0;
    word = 0;
    for (; head < text.size(); head = Next(text, head)) {
        const char c = text[head];
        word = WordWith(text, head, word);
        if (word > headWord && !capacity.breaksWords)
            break;
        if (c == '\n') {
            if (row == headRows)
                break;
            ++row;
            column = 0;
        } else if (c != '\r') {
            const std::size_t width = Width(text, head);
            if (column + width > filled) {
                if (row == headRows)
                    break;
                ++row;
                column = 0;
            }
            // The last line keeps room for the mark, itself a wide character.
            if (row == headRows && column + width + 2 > filled)
                break;
            column += width;
        }
    }
    while (head > 0 && IsLineBreak(text[head - 1]))
        --head;

    std::size_t tail = text.size(), used = 0;
    line = 0;
    word = 0;
    while (tail > head) {
        const std::size_t at = Previous(text, tail);
        const char c = text[at];
        word = WordWith(text, at, word);
        if (word > tailWord && !capacity.breaksWords)
            break;
        if (c == '\n') {
            used += RowsOf(line, filled);
            line = 0;
            if (used >= tailRows)
                break;
        } else if (c != '\r') {
            const std::size_t width = Width(text, at);
            if (used + RowsOf(line + width, filled) > tailRows)
                break;
            line += width;
        }
        tail = at;
    }
    while (tail < text.size() && IsLineBreak(text[tail]))
        ++tail;

    std::string shown;
    shown.reserve(head + kCutMark.size() + (text.size() - tail));
    text.AppendTo(shown, 0, head);
    shown += kCutMark;
    text.AppendTo(shown, tail, text.size());
    return shown;
}
