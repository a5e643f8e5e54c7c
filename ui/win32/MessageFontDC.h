#pragma once

#include <windows.h>

// The screen's device context with the desktop's message font selected: what
// text is measured in where it will be shown in a message box.
class MessageFontDC
{
public:
    MessageFontDC()
    {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        dc_ = GetDC(nullptr);
        previous_ = SelectObject(dc_, font_);
    }
    ~MessageFontDC()
    {
        SelectObject(dc_, previous_);
        ReleaseDC(nullptr, dc_);
        DeleteObject(font_);
    }
    MessageFontDC(const MessageFontDC &) = delete;
    MessageFontDC &operator=(const MessageFontDC &) = delete;

    HDC Handle() const { return dc_; }

private:
    HFONT font_;
    HDC dc_;
    HGDIOBJ previous_;
};
