#pragma once

#include <exception>
#include <string>
#include <string_view>

// The application's error report, the same in every program. Texts are UTF-8.

// What the report says of an error that is no exception object.
inline constexpr std::string_view kUnknownError = "不明なエラーです";

// The title of the box that reports an error that stopped the start-up.
inline constexpr std::string_view kStartupFailureTitle = "アプリケーション エラー";

// The text of the error box: the message, with "." appended when its last
// character is above "." (any letter, digit or non-ASCII character); after
// ".", a blank, "!", "'", ")", "," or "-" nothing is added, and an empty
// message stays empty.
std::string ErrorReportText(std::string_view message);

// An error's message. The program's own errors (Exception) carry UTF-8; any
// other exception's what() is in the platform's narrow encoding, which on
// Windows is the ANSI code page, so the program decodes it by that flag.
struct ErrorMessage
{
    std::string_view text;
    bool utf8;
};
ErrorMessage MessageOf(const std::exception &error) noexcept;

// The error's class, as the start-up failure report names it: "EReadError",
// "std::bad_alloc".
std::string ClassNameOf(const std::exception &error);

// The report of an error that stopped the start-up, under kStartupFailureTitle:
// "モジュール '<program file>' で例外 <class> が発生しました。" and, on the
// next line, the message as the error box gives it. The message is UTF-8.
std::string StartupFailureText(std::string_view programFile, std::string_view className,
                               std::string_view message);
