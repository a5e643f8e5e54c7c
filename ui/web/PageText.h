#pragma once

#include <cstdlib>
#include <memory>
#include <string>

// A text that the page handed over: UTF-8 in memory the page allocated with
// malloc, which the program now owns.
inline std::string TakePageText(char *text)
{
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? std::string(owned.get()) : std::string();
}
