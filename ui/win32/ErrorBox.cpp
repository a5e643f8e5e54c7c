/*
 * Shows an error through the MessageBox-style function it is given. The capacity comes from the
 * message font and the screen's work area; the text is cut to it by the box rules, widened, and
 * shown with OK, the stop icon and the caller's flags.
 */
#include "ErrorBox.h"

#include "MessageBoxRule.h"
#include "MessageFontDC.h"
#include "Utf.h"

#include <algorithm>

void ShowErrorBox(HWND owner, const std::wstring &title, std::string_view heading,
                  std::string_view message, UINT flags, MessageBoxFunction function)
{
    const std::wstring text =
        Widen(ShownBoxText(BoxKind::Error, message, ErrorBoxCapacity(), heading));
    function(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP | flags);
}

BoxCapacity ErrorBoxCapacity()
{
    SIZE digit{}, wide{};
    {
        // The device context is released at the block's end, before the screen is queried.
        const MessageFontDC dc;
        GetTextExtentPoint32W(dc.Handle(), L"0", 1, &digit);
        GetTextExtentPoint32W(dc.Handle(), L"\u3000", 1, &wide);
    }
    // Starts as the whole screen, which stays the area if the work-area query fails.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    BoxMetrics measured;
    measured.area = {work.left, work.top, work.right, work.bottom};
    measured.digitWidth = digit.cx;
    measured.wideWidth = wide.cx;
    // The taller of the two characters, so that a line of either kind fits.
    measured.lineHeight = std::max(digit.cy, wide.cy);
    // The stop icon and its margin.
    measured.besideText = GetSystemMetrics(SM_CXICON) * 2;
    // The system's box breaks lines between words only, and grows with a
    // longer word.
    measured.breaksWords = false;
    return CapacityOf(measured);
}
