#include "ApplicationTitleRule.h"
#include "EConvertError.h"
#include "ErrorReport.h"
#include "StartupGuard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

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

    EXPECT_EQ(StartupFailureHeading("/usr/bin/rilo_mj", "EReadError"),
              "モジュール '/usr/bin/rilo_mj' で例外 EReadError が発生しました。");
}

// Every error that escapes a command is reported once, and the program goes
// on; a report that fails gives way to the fixed message, and nothing escapes.
TEST(ErrorReport, WhateverEscapesACommandIsReported)
{
    std::vector<std::string> reported;
    const auto report = [&](const ErrorMessage &message) {
        reported.emplace_back(message.text);
        if (message.text == "fails")
            throw std::bad_alloc();
    };
    RunReported([] {}, report);
    RunReported([] { throw EConvertError("x"); }, report);
    RunReported([] { throw 42; }, report);
    RunReported([] { throw std::runtime_error("fails"); }, report);
    EXPECT_EQ(reported, (std::vector<std::string>{"'x' は整数ではありません", "不明なエラーです",
                                                  "fails", "不明なエラーです"}));
    RunReported([] { throw 42; }, [](const ErrorMessage &) { throw 43; });
}

// Whatever escapes the start-up is reported once, as an exception, and the
// program goes on to its exit code; nothing escapes the guard.
TEST(StartupGuard, ReportsWhateverEscapesAndNeverThrows)
{
    std::vector<std::string> reported;
    const auto report = [&](const std::exception &error) {
        reported.push_back(error.what());
    };
    EXPECT_TRUE(Started([] {}, report));
    EXPECT_FALSE(Started([] { throw std::runtime_error("disk"); }, report));
    EXPECT_FALSE(Started([] { throw 42; }, report));
    EXPECT_EQ(reported, (std::vector<std::string>{"disk", "不明なエラーです"}));
    EXPECT_FALSE(Started([] { throw 42; }, [](const std::exception &) { throw 43; }));
}

} // namespace
