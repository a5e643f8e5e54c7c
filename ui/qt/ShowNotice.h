#pragma once

#include <string_view>

// Shows a large-loss notice (UTF-8) in the notice box, titled with the
// application title, and returns when the user has closed it.
void ShowNotice(std::string_view notice);
