#pragma once

#include "FormOwner.h"
#include "WindowObject.h"

#include <string>
#include <string_view>

// The program's own message box, the notice box: a title, a block of text in
// the desktop's message font and one OK button centred beneath it, no icon.
// It has a fixed frame and opens at the centre of the screen; the button,
// Enter, Esc and the close button all close it, and Ctrl+C copies the whole
// text.
//
// What it shows of its text, and where, is decided by MessageBoxRule.h: lines
// wrap only where they are wider than half the screen, between words, or
// inside a word wider than that. While it is open the program's other windows
// take no input.
class TMessageBox : private WindowObject
{
public:
    // Shows the box and returns when the user has closed it. The text is UTF-8.
    static void Show(FormOwner &host, const std::wstring &title, std::string_view text);

    // The window class of the box, for whoever has to find it on the screen.
    static constexpr wchar_t kWindowClass[] = L"TMessageBox";
    static constexpr int kOkButtonId = IDOK;

    // The size of the text block in the font selected into dc, its lines
    // wrapped at limit pixels: what the box measures, and draws the same way.
    static SIZE MeasureText(HDC dc, const std::wstring &text, int limit);

private:
    TMessageBox(FormOwner &host, const std::wstring &title, std::string_view text);
    ~TMessageBox() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(const MSG &msg);
    void Layout();
    void CopyText() const;
    void DrawBody(const DRAWITEMSTRUCT &item) const;
    void Close();
    void RunModal();

    std::string text_;    // UTF-8
    std::wstring copied_; // what Ctrl+C copies: the whole text
    std::wstring shown_;  // what the box shows of it
    HWND body_ = nullptr;
    HWND ok_ = nullptr;
    HFONT font_ = nullptr;
    bool closed_ = false;
};
