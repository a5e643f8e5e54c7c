/*
 * A modal message box of the program's own. The constructor creates the hidden popup, owned by the
 * active window or else the host's, with an owner-drawn text body and an OK button, and Layout
 * picks the font for its resolution, keeps of the text what ShownBoxText allows, and sizes and
 * places everything. RunModal disables the thread's other visible, enabled windows and runs its
 * own loop until Close sets closed_, then enables them again and hides the box. Enter, Esc, OK and
 * the close button close it; Ctrl+C copies the whole text, not only what is shown.
 */
#include "TMessageBox.h"

#include "Exception.h"
#include "MessageBoxRule.h"
#include "Utf.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// Measured and drawn alike: a line wraps between words, and a word wider
// than the line breaks where the line ends, as an edit box breaks it.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;

// The program's other windows, disabled while a box is open.
std::vector<HWND> DisableThreadWindows(HWND except)
{
    // Only windows visible and enabled now are recorded, so only they are enabled again
    // afterwards; one already disabled stays so.
    std::vector<HWND> disabled;
    struct Context
    {
        HWND except;
        std::vector<HWND> *disabled;
    } context{except, &disabled};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto *context = reinterpret_cast<Context *>(lParam);
            if (window != context->except && IsWindowVisible(window) && IsWindowEnabled(window))
                context->disabled->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));
    for (HWND window : disabled)
        EnableWindow(window, FALSE);
    return disabled;
}

ScreenArea AreaOf(const RECT &rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

void TMessageBox::Show(FormOwner &host, const std::wstring &title, std::string_view text)
{
    // The box lives for this call alone: its destructor destroys the window once RunModal returns.
    TMessageBox box(host, title, text);
    box.RunModal();
}

TMessageBox::TMessageBox(FormOwner &host, const std::wstring &title, std::string_view text)
    : WindowObject(host), text_(text), copied_(Widen(text))
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    Register(kWindowClass); // else Create fails
    // The box is owned by the window active in this thread, so it stays above a form it came from;
    // the host's window is the owner when none is active.
    HWND owner = GetActiveWindow();
    if (!owner)
        owner = host.Handle();
    // Zero size at the origin and not visible: Layout sizes and places it, and RunModal shows it.
    if (!Create(kExStyle, kWindowClass, title.c_str(), kStyle, 0, 0, 0, 0, owner))
        throw Exception("メッセージ ボックスを作れません");
    // Owner-drawn, so DrawBody draws the text in the same format it was measured in.
    body_ =
        CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX,
                        0, 0, 0, 0, Handle(), nullptr, instance, nullptr);
    ok_ = CreateWindowExW(
        0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
        Handle(), reinterpret_cast<HMENU>(INT_PTR{kOkButtonId}), instance, nullptr);
    if (!body_ || !ok_)
        throw Exception("メッセージ ボックスを作れません");
    Layout();
}

TMessageBox::~TMessageBox()
{
    Destroy();
    if (font_)
        DeleteObject(font_);
}

void TMessageBox::Layout()
{
    const UINT dpi = GetDpiForWindow(Handle());
    // At 144 pixels per inch, 12 becomes MulDiv(12, 144, 96) = 18.
    auto scale = [dpi](int value) {
        return MulDiv(value, static_cast<int>(dpi), 96);
    };

    // The desktop's message font, as the system's own message box uses.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    SendMessageW(body_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The monitor of the box's owner, or the primary one when the owner lies on none.
    GetMonitorInfoW(MonitorFromWindow(GetWindow(Handle(), GW_OWNER), MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const ScreenArea screen = AreaOf(monitor.rcMonitor), area = AreaOf(monitor.rcWork);

    // What the box shows of its text, and the block it takes, in its font.
    HDC dc = GetDC(Handle());
    HGDIOBJ previous = SelectObject(dc, font_);
    SIZE digit{}, wide{};
    GetTextExtentPoint32W(dc, L"0", 1, &digit);
    GetTextExtentPoint32W(dc, L"\u3000", 1, &wide);
    BoxMetrics measured;
    measured.area = area;
    measured.digitWidth = digit.cx;
    measured.wideWidth = wide.cx;
    measured.lineHeight = std::max(digit.cy, wide.cy);
    shown_ = Widen(ShownBoxText(BoxKind::Notice, text_, CapacityOf(measured)));
    // DT_CALCRECT grows the bottom to the wrapped text's height and may narrow the right edge to
    // its widest line.
    const SIZE text = MeasureText(dc, shown_, BoxLineWidth(area));
    SelectObject(dc, previous);
    ReleaseDC(Handle(), dc);
    SetWindowTextW(body_, shown_.c_str());

    const int margin = scale(12), buttonWidth = scale(75), buttonHeight = scale(25);
    // At 96 pixels per inch a text 300 wide gives max(300, 75) + 24 = 324; the height is text.cy +
    // 25 + 36.
    const int clientWidth = std::max(static_cast<int>(text.cx), buttonWidth) + 2 * margin;
    const int clientHeight = text.cy + buttonHeight + 3 * margin;
    MoveWindow(body_, margin, margin, text.cx, text.cy, FALSE);
    // Centred: (324 - 75) / 2 = 124 from the left, one margin above the bottom.
    MoveWindow(ok_, (clientWidth - buttonWidth) / 2, clientHeight - margin - buttonHeight,
               buttonWidth, buttonHeight, FALSE);

    RECT frame{0, 0, clientWidth, clientHeight};
    // Adds the caption and borders for the window's own resolution.
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const ScreenPoint place = BoxPlace(width, height, screen, area);
    SetWindowPos(Handle(), nullptr, place.x, place.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TMessageBox::MeasureText(HDC dc, const std::wstring &text, int limit)
{
    RECT bounds{0, 0, limit, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, kTextFormat | DT_CALCRECT);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void TMessageBox::DrawBody(const DRAWITEMSTRUCT &item) const
{
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    RECT bounds = item.rcItem;
    const int mode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF color = SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ previous = SelectObject(item.hDC, font_);
    DrawTextW(item.hDC, shown_.c_str(), static_cast<int>(shown_.size()), &bounds, kTextFormat);
    SelectObject(item.hDC, previous);
    SetTextColor(item.hDC, color);
    SetBkMode(item.hDC, mode);
}

void TMessageBox::Close()
{
    closed_ = true;
    // Wakes the modal loop, should the request have come in a sent message.
    PostMessageW(Handle(), WM_NULL, 0, 0);
}

void TMessageBox::CopyText() const
{
    if (!OpenClipboard(Handle()))
        return;
    EmptyClipboard();
    // Counts the terminating null: 5 characters take 12 bytes.
    const std::size_t bytes = (copied_.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), copied_.c_str(), bytes);
        GlobalUnlock(memory);
        // Once set, the clipboard owns the memory; only on failure is it freed here.
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

bool TMessageBox::PreTranslateMessage(const MSG &msg)
{
    // Only key-downs for the box or its children are its own; everything else goes on to normal
    // dispatch.
    if (msg.message != WM_KEYDOWN || (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd)))
        return false;
    switch (msg.wParam) {
    case VK_RETURN:
    case VK_ESCAPE:
        Close();
        return true;
    case 'C':
        // Ctrl+C with Alt up; Ctrl+Alt+C passes on.
        if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
            CopyText();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TMessageBox::RunModal()
{
    // Before the box is shown, so the other windows take no input while it is open.
    const std::vector<HWND> disabled = DisableThreadWindows(Handle());
    ShowWindow(Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Handle());
    SetFocus(ok_);

    MSG msg;
    while (!closed_ && Handle()) {
        const BOOL result = GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT: msg.wParam holds the exit code, passed on unchanged.
        if (result == 0) {
            // The program is ending: the message loop above this one has to
            // see the request too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // -1 is an error from GetMessageW; the loop ends as if the box were closed.
        if (result < 0)
            break;
        if (PreTranslateMessage(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    // The other windows are enabled before the box goes, so that the window
    // the box came from becomes active again, with its focus where it was.
    for (HWND window : disabled)
        if (IsWindow(window))
            EnableWindow(window, TRUE);
    // Hidden, not destroyed: the destructor destroys it.
    if (Handle())
        ShowWindow(Handle(), SW_HIDE);
}

LRESULT TMessageBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kOkButtonId && HIWORD(wParam) == BN_CLICKED)
            Close();
        return 0;
    case WM_DRAWITEM:
        DrawBody(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_CLOSE:
        // The default handling would destroy the window; Close ends the loop the same way OK does.
        Close();
        return 0;
    default:
        return WindowObject::HandleMessage(message, wParam, lParam);
    }
}
