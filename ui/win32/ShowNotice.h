#pragma once

#include "FormOwner.h"

#include <string>

// Shows the text in the program's message box, titled with the application
// title and without an icon, and returns when the user has closed it.
void ShowNotice(FormOwner &host, const std::wstring &text);
