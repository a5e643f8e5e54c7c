#pragma once

#include <string>
#include <string_view>

// The application title from the path of the program file, in UTF-8: the
// file's name without its folder, cut at its first ".", its first character
// kept as it is and the rest lower-cased by `lowerCase`, the platform's own
// lower-casing of a UTF-8 text. "/usr/bin/rilo_mj" gives "rilo_mj",
// "RILO_MJ.EXE" gives "Rilo_mj", "Calc.Tool.exe" gives "Calc", and a path
// that names no file (".hidden", "/x/") gives an empty title.
//
// The Windows program takes the same steps through the system's ANSI
// functions, which step over the double-byte characters of its code page.
template <class LowerCase>
std::string ApplicationTitleOf(std::string_view programFile, LowerCase lowerCase)
{
    std::string_view name = programFile.substr(programFile.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    if (name.empty())
        return {};
    // The first character stays whole, however many bytes it takes.
    const auto lead = static_cast<unsigned char>(name.front());
    std::size_t first = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (first > name.size())
        first = name.size();
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}
