#include "KeyRule.h"
#include "LayoutScale.h"
#include "MessageBoxRule.h"
#include "ShownText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// The conversion error's message for a field of 20,000 digits and a letter,
// as typed into a score field. (Built by appending: GCC 12 at -O3 warns
// falsely of an overlapping copy in "'" + std::string(...).)
std::string HugeFieldMessage()
{
    std::string message(1, '\'');
    message.append(20000, '9');
    message += "a' は整数ではありません";
    return message;
}

TEST(ErrorReport, FullStopAfterAnyCharacterAboveFullStop)
{
    const struct
    {
        std::string message, shown;
    } cases[] = {
        {"'12a' は整数ではありません", "'12a' は整数ではありません."},
        {"abc", "abc."},
        {"0", "0."},
        {"ｱ", "ｱ."},
        {"done.", "done."},
        {"(x)", "(x)"},
        {"wow!", "wow!"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"a ", "a "},
        {"'", "'"},
        {"", ""},
        {"/", "/."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorReportText(c.message), c.shown) << c.message;
}

std::size_t Characters(const std::string &text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

TEST(ShownText, TextThatFitsStaysWhole)
{
    EXPECT_EQ(ShownText("", {10, 3}), "");
    EXPECT_EQ(ShownText(std::string(27, 'x'), {10, 3}), std::string(27, 'x'));
    EXPECT_EQ(ShownText("a\r\nb\r\nc\r\n", {10, 4}), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(ShownText("いろはにほへとちりぬ", {11, 2}), "いろはにほへとちりぬ");
    EXPECT_EQ(ShownText("ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇ", {6, 2}), "ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇ"); // half-width kana
}

TEST(ShownText, AHugeQuoteKeepsItsHeadAndWhatTheMessageSays)
{
    const std::string message = ErrorReportText(HugeFieldMessage());
    const std::string shown = ShownText(message, {60, 30});
    EXPECT_EQ(shown.substr(0, 10), "'999999999");
    EXPECT_NE(shown.find("…"), std::string::npos);
    const std::string end = "9a' は整数ではありません.";
    ASSERT_GE(shown.size(), end.size());
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
    // Nothing inserted: the cut text is the message's head, the mark and its tail.
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    EXPECT_LT(Characters(shown), 60u * 30u);
    EXPECT_GT(Characters(shown), 60u * 30u - 4 * 60u);
    EXPECT_EQ(ShownText(shown, {60, 30}), shown);
}

TEST(ShownText, WhereLinesBreakOnlyBetweenWordsNoWordIsLongerThanHalfALine)
{
    const BoxCapacity box{40, 20, false};
    EXPECT_EQ(ShownText("'12a' は整数ではありません.", box), "'12a' は整数ではありません.");
    const std::string message = ErrorReportText(HugeFieldMessage());
    const std::string shown = ShownText(message, box);
    // 10 columns of head, the mark (2), 8 of tail: one word of 20 columns.
    EXPECT_EQ(shown, "'999999999…999999a' は整数ではありません.");
    EXPECT_EQ(ShownText(shown, box), shown);
}

TEST(ShownText, ManyLinesKeepTheFirstAndTheLastLines)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "the end";
    const std::string shown = ShownText(text, {20, 10});
    EXPECT_EQ(shown.rfind("line 0\r\nline 1\r\n", 0), 0u);
    EXPECT_NE(shown.find("line 4…line 96\r\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 7), "the end");
    EXPECT_EQ(ShownText(shown, {20, 10}), shown);
}

TEST(ShownText, NeverCutsACharacter)
{
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "漢";
    // Three wide characters to a line of seven columns; the mark is one.
    const std::string shown = ShownText(text, {7, 4});
    EXPECT_EQ(shown, "漢漢漢漢漢…漢漢漢漢漢漢");
}

// An error box shows the report's text, "." first and then cut; the message
// is laid out with its "." though never copied to append it. A notice is
// shown as it is.
TEST(MessageBox, AnErrorWithItsFullStopANoticeAsItIs)
{
    const std::string messages[] = {
        "'12a' は整数ではありません", HugeFieldMessage(), "wow!", "",
        std::string(18, 'x'), // fills two lines of nine columns, one more with "."
    };
    for (const BoxCapacity &capacity :
         {BoxCapacity{10, 2}, BoxCapacity{60, 30}, BoxCapacity{40, 20, false}}) {
        for (const std::string &message : messages) {
            EXPECT_EQ(ShownBoxText(BoxKind::Error, message, capacity),
                      ShownText(ErrorReportText(message), capacity))
                << message.substr(0, 20);
            EXPECT_EQ(ShownBoxText(BoxKind::Notice, message, capacity),
                      ShownText(message, capacity));
        }
    }
    EXPECT_EQ(ShownBoxText(BoxKind::Error, std::string(18, 'x'), {10, 2}), "xxxxxxx…xxxxxxxx.");
    EXPECT_EQ(ShownBoxText(BoxKind::Notice, std::string(18, 'x'), {10, 2}), std::string(18, 'x'));

    // A heading stays whole, however long a word it holds.
    const std::string heading = "'C:\\" + std::string(200, 'p') + "\\rilo_mj.exe' で";
    EXPECT_EQ(ShownBoxText(BoxKind::Error, "記述がありません", {40, 20, false}, heading),
              heading + "\n記述がありません.");
}

TEST(MessageBox, CapacityFromWhatTheProgramMeasures)
{
    BoxMetrics measured;
    measured.area = {0, 0, 1000, 800};
    measured.digitWidth = 6;
    measured.wideWidth = 14;
    measured.lineHeight = 15;
    BoxCapacity capacity = CapacityOf(measured);
    EXPECT_EQ(capacity.columns, 71u); // 500 / 7: half a full-width blank is wider than "0"
    EXPECT_EQ(capacity.rows, 43u);    // (800 - 10 * 15) / 15
    EXPECT_TRUE(capacity.breaksWords);

    measured.wideWidth = 10;
    measured.besideText = 64;
    measured.breaksWords = false;
    capacity = CapacityOf(measured);
    EXPECT_EQ(capacity.columns, 72u); // (500 - 64) / 6
    EXPECT_FALSE(capacity.breaksWords);

    // A screen too small for any box still holds a little.
    measured.area = {0, 0, 100, 100};
    capacity = CapacityOf(measured);
    EXPECT_EQ(capacity.columns, 1u);
    EXPECT_EQ(capacity.rows, 2u);
}

TEST(MessageBox, ANoticeWholeOnAnyScreen)
{
    // A desktop: the art fits half the screen, as any box's text.
    const ScreenArea desktop{0, 0, 1024, 768};
    EXPECT_EQ(NoticeLineWidth(470, 36, desktop), 512);
    // A phone: half the screen is too narrow; the screen less the box's
    // frame and a margin on either side.
    const ScreenArea phone{0, 0, 360, 640};
    EXPECT_EQ(NoticeLineWidth(190, 36, phone), 308);
    EXPECT_EQ(NoticeLineWidth(470, 36, phone), 308);

    // Lines are never broken: each takes one row.
    BoxMetrics measured;
    measured.area = phone;
    measured.digitWidth = 6;
    measured.lineHeight = 15;
    EXPECT_EQ(NoticeCapacityOf(measured).columns, std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(NoticeCapacityOf(measured).rows, CapacityOf(measured).rows);

    // Smaller until the widest line fits; text that fits keeps its size.
    const auto widestAt = [](double size) {
        return static_cast<int>(size * 39.5);
    }; // 474 at 12
    EXPECT_EQ(NoticeFontSize(12, 512, widestAt), 12);
    const double size = NoticeFontSize(12, 308, widestAt);
    EXPECT_LE(widestAt(size), 308);
    EXPECT_GT(widestAt(size + 0.25), 308);
    EXPECT_EQ(NoticeFontSize(12, 1, widestAt), 0.25); // never nothing at all
}

TEST(MessageBox, CentredOnTheScreenAndKeptOnItsFreeArea)
{
    const ScreenArea screen{0, 0, 1000, 800};
    const ScreenArea work{0, 0, 1000, 760}; // a task bar along the bottom
    const struct
    {
        const char *what;
        int width, height;
        ScreenArea screen, area;
        ScreenPoint place;
    } cases[] = {
        {"centred", 300, 200, screen, screen, {350, 300}},
        {"an odd size", 301, 201, screen, screen, {349, 299}},
        {"centred on the screen, not on the free area", 300, 200, screen, work, {350, 300}},
        {"kept above the task bar", 300, 740, screen, work, {350, 20}},
        {"larger than the free area: from its top left", 1200, 900, screen, work, {0, 0}},
        {"a second screen to the left",
         300,
         200,
         {-1000, 0, 0, 800},
         {-1000, 0, 0, 800},
         {-650, 300}},
    };
    for (const auto &c : cases) {
        const ScreenPoint place = BoxPlace(c.width, c.height, c.screen, c.area);
        EXPECT_EQ(place.x, c.place.x) << c.what;
        EXPECT_EQ(place.y, c.place.y) << c.what;
    }
}

// What tests/cases/keys.tsv cannot press: a key the system repeats, and Tab
// with Ctrl or Alt, which belongs to the control or the system.
TEST(KeyRule, ARepeatedEnterPressesNothingTabWithCtrlOrAltPassesOn)
{
    using Key = KeyPress::Key;
    EXPECT_EQ(ActionOf({Key::Enter}, true), KeyAction::PressButton);
    EXPECT_EQ(ActionOf({Key::Enter, false, false, false, true}, true), KeyAction::Nothing);
    EXPECT_EQ(ActionOf({Key::Tab, false, true}, false), KeyAction::PassOn);
    EXPECT_EQ(ActionOf({Key::Tab, true, false, true}, false), KeyAction::PassOn);
    EXPECT_EQ(ActionOf({Key::Other}, true), KeyAction::PassOn);
}

TEST(LayoutScale, DesignHeightProductAndRounding)
{
    EXPECT_EQ(DesignTextHeight(9), 12);
    EXPECT_EQ(DesignTextHeight(10), 13); // 13.33
    EXPECT_EQ(FontPixelHeight(9, 144), 18);
    EXPECT_EQ(FontPixelHeight(9, 120), 15);
    EXPECT_EQ(FontPixelHeight(9, 110), 14); // 13.75

    EXPECT_TRUE(LayoutScale().IsIdentity());
    EXPECT_TRUE(LayoutScale(12, 12).IsIdentity());
    EXPECT_TRUE(LayoutScale(0, 12).IsIdentity());
    const LayoutScale scale(18, 12);
    EXPECT_EQ(scale(325), 488); // 487.5 rounds up
    EXPECT_EQ(scale(73), 110);  // 109.5
    EXPECT_EQ(scale(20), 30);
    EXPECT_EQ(LayoutScale(13, 12)(137), 148); // 148.42
    EXPECT_EQ(LayoutScale(18, 12)(-3), -5);   // halves away from zero, as MulDiv
}

} // namespace
