#pragma once

#include "ShownText.h"

#include <windows.h>

#include <string>
#include <string_view>

// The error box: the system's message box with the stop icon and one OK
// button, owned by owner, titled title. It shows the message (UTF-8) as the
// error report gives it, under the heading if there is one (ShownBoxText),
// and returns once it is closed. flags add to MB_OK | MB_ICONSTOP. The box
// is shown by function: the system's, or a recorder in the tests.
using MessageBoxFunction = int(WINAPI *)(HWND, LPCWSTR, LPCWSTR, UINT);
void ShowErrorBox(HWND owner, const std::wstring &title, std::string_view heading,
                  std::string_view message, UINT flags, MessageBoxFunction function);

// How much text the system's message box shows without growing past the
// screen, in the desktop's message font; its icon stands beside the text.
BoxCapacity ErrorBoxCapacity();
