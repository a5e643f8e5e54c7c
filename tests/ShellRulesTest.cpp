#include "ApplicationTitleRule.h"
#include "EConvertError.h"
#include "ErrorReport.h"
#include "LayoutScale.h"
#include "ShownText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(ApplicationTitle, NameCutAtItsFirstDotAndLowerCasedAfterItsFirstCharacter)
{
    // The lower-casing marks what it was given, so that the cases show which
    // part the platform lower-cases.
    const auto lowerCase = [](std::string_view rest) {
        std::string lowered(rest);
        for (char &c : lowered)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return "<" + lowered + ">";
    };
    const struct
    {
        std::string programFile, title;
    } cases[] = {
        {"/usr/bin/rilo_mj", "r<ilo_mj>"},
        {"RILO_MJ.EXE", "R<ilo_mj>"},
        {"Calc.Tool.exe", "C<alc>"},
        {"/home/a.b/MyCalc", "M<ycalc>"},
        {"X", "X<>"},
        {"/x/.hidden", ""},
        {"/x/", ""},
        {"", ""},
        {"/x/ÄÖÜ.bin", "Ä<ÖÜ>"},
        {"/x/表X", "表<x>"},
        {"/x/\xF0\x9D\x90\x80"
         "B",
         "\xF0\x9D\x90\x80<b>"},
        {"/x/\xE8", "\xE8<>"}, // a first character cut short stays as it is
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplicationTitleOf(c.programFile, lowerCase), c.title) << c.programFile;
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

TEST(ErrorReport, MessagesAndClassNames)
{
    const EConvertError convert("12a");
    EXPECT_EQ(MessageOf(convert).text, "'12a' は整数ではありません");
    EXPECT_TRUE(MessageOf(convert).utf8);
    EXPECT_EQ(ClassNameOf(convert), "EConvertError");

    const std::runtime_error other("disk");
    EXPECT_EQ(MessageOf(other).text, "disk");
    EXPECT_FALSE(MessageOf(other).utf8);
    EXPECT_EQ(ClassNameOf(other), "std::runtime_error");

    EXPECT_EQ(StartupFailureText("/usr/bin/rilo_mj", "EReadError", "記述がありません"),
              "モジュール '/usr/bin/rilo_mj' で例外 EReadError が発生しました。\n"
              "記述がありません.");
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
    // 20,000 digits and a letter, as typed into a score field.
    const std::string message =
        ErrorReportText("'" + std::string(20000, '9') + "a' は整数ではありません");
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
    const std::string message =
        ErrorReportText("'" + std::string(20000, '9') + "a' は整数ではありません");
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
