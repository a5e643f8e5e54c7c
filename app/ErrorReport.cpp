/*
 * Turns a caught error into the parts of the error report: its message and encoding, its class
 * name, and the start-up failure heading.
 */
#include "ErrorReport.h"

#include "Exception.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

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
    // The runtime mallocs the demangled name, so std::free releases it; a failed demangling leaves
    // the mangled name shown.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string StartupFailureHeading(std::string_view programFile, std::string_view className)
{
    std::string text = "モジュール '";
    text += programFile;
    text += "' で例外 ";
    text += className;
    text += " が発生しました。";
    return text;
}
