#include "ErrorReport.h"

#include "Exception.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string ErrorReportText(std::string_view message)
{
    std::string text(message);
    // Every byte of a UTF-8 character beyond ASCII is above ".", as every
    // byte of a double-byte character is in the ANSI code page.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

ErrorMessage MessageOf(const std::exception &error) noexcept
{
    if (const auto *exception = dynamic_cast<const Exception *>(&error))
        return {exception->Message(), true};
    return {error.what(), false};
}

std::string ClassNameOf(const std::exception &error)
{
    int status = 0;
    const char *mangled = typeid(error).name();
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string StartupFailureText(std::string_view programFile, std::string_view className,
                               std::string_view message)
{
    std::string text = "モジュール '";
    text += programFile;
    text += "' で例外 ";
    text += className;
    text += " が発生しました。\n";
    text += ErrorReportText(message);
    return text;
}
