#pragma once

#include <exception>
#include <string>
#include <string_view>

// The application's error report, the same in every program. Texts are UTF-8;
// the error box shows them by its rule (MessageBoxRule.h).

// What the report says of an error that is no exception object.
inline constexpr std::string_view kUnknownError = "不明なエラーです";

// The title of the box that reports an error that stopped the start-up.
inline constexpr std::string_view kStartupFailureTitle = "アプリケーション エラー";

// An error's message. The program's own errors (Exception) carry UTF-8; any
// other exception's what() is in the platform's narrow encoding, which on
// Windows is the ANSI code page, so the program decodes it by that flag.
struct ErrorMessage
{
    std::string_view text;
    bool utf8;
};
ErrorMessage MessageOf(const std::exception &error) noexcept;

// Runs a command the way the application runs every command: an error that
// escapes it goes to report as its message, anything thrown that is no
// std::exception as kUnknownError, and the program goes on. Should the report
// itself fail (no memory left), kUnknownError, which copies nothing of the
// error, is reported instead; should that fail too, nothing is.
template <class Command, class Report>
void RunReported(const Command &command, const Report &report) noexcept
{
    try {
        try {
            command();
            return;
        } catch (const std::exception &error) {
            report(MessageOf(error));
            return;
        }
    } catch (...) {
    }
    try {
        report(ErrorMessage{kUnknownError, true});
    } catch (...) {
    }
}

// The error's class, as the start-up failure report names it: "EReadError",
// "std::bad_alloc".
std::string ClassNameOf(const std::exception &error);

// The heading of the report of an error that stopped the start-up, under
// kStartupFailureTitle: "モジュール '<program file>' で例外 <class> が発生しま
// した。". The error box shows it above the error's message (ShownBoxText).
std::string StartupFailureHeading(std::string_view programFile, std::string_view className);
