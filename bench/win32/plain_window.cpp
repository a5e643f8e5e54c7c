// The yardstick for the Windows program's start-up: the calculator's window
// written the plainest way. The same frame, the same 24 controls with their
// captions, fonts and tooltips, each created at its place at 96 dpi from a
// table compiled in, under the program's manifest (common controls 6); no
// window description read, no scaling, no application window, no icon. Built
// with the same compiler, flags and static linking as rilo_mj.exe.
//
// Under Wine, creating these controls costs far more than an empty window
// does, so this, not an empty window, shows what the program adds.
#include <windows.h>

#include <commctrl.h>

namespace {

// One row of the control table: a window class, the control's own style bits (creation adds
// WS_CHILD, WS_VISIBLE and WS_CLIPSIBLINGS), its rectangle at 96 dpi, its caption, which of the
// two fonts it takes and an optional tooltip.
struct Control
{
    const wchar_t *className;
    DWORD style;
    int left, top, width, height; // in the window's client area
    const wchar_t *text;
    // True selects the bold font in WM_SETFONT; in the table only the two payment edit boxes set
    // it.
    bool bold;
    // Null means no tool is registered for the control, as for every row but the two push buttons.
    const wchar_t *toolTip;
};

constexpr DWORD kGroup = BS_GROUPBOX;
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
constexpr DWORD kEdit = WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;

// Created in table order with control IDs counting up from 100, so the first group box is 100 and
// Clear, the 24th row, is 123; creation order is also the z-order, which is the order
// IsDialogMessageW follows for Tab.
const Control kControls[] = {
    {L"BUTTON", kGroup, 16, 8, 137, 185, L"点数", false, nullptr},
    {L"STATIC", kLabel, 32, 32, 20, 12, L"１位", false, nullptr},
    {L"STATIC", kLabel, 32, 72, 20, 12, L"２位", false, nullptr},
    {L"STATIC", kLabel, 32, 112, 20, 12, L"３位", false, nullptr},
    {L"STATIC", kLabel, 32, 152, 20, 12, L"４位", false, nullptr},
    {L"EDIT", kEdit, 64, 32, 73, 20, L"0", false, nullptr},
    {L"EDIT", kEdit, 64, 72, 73, 20, L"0", false, nullptr},
    {L"EDIT", kEdit, 64, 112, 73, 20, L"0", false, nullptr},
    {L"EDIT", kEdit, 64, 152, 73, 20, L"0", false, nullptr},
    {L"BUTTON", kGroup, 16, 208, 241, 81, L"サシウマ・レート", false, nullptr},
    {L"STATIC", kLabel, 32, 232, 52, 12, L"３位→２位", false, nullptr},
    {L"STATIC", kLabel, 96, 232, 52, 12, L"４位→１位", false, nullptr},
    {L"STATIC", kLabel, 168, 232, 44, 12, L"１０００点", false, nullptr},
    {L"STATIC", kLabel, 216, 256, 25, 12, L"Zeny", false, nullptr},
    {L"EDIT", kEdit, 32, 248, 57, 20, L"0", false, nullptr},
    {L"EDIT", kEdit, 96, 248, 57, 20, L"0", false, nullptr},
    {L"EDIT", kEdit, 168, 248, 41, 20, L"1000", false, nullptr},
    {L"BUTTON", kGroup, 168, 56, 137, 137, L"支払い", false, nullptr},
    {L"STATIC", kLabel, 184, 80, 52, 12, L"４位→１位", false, nullptr},
    {L"STATIC", kLabel, 184, 136, 52, 12, L"３位→２位", false, nullptr},
    {L"EDIT", kEdit, 184, 96, 97, 20, L"", true, nullptr},
    {L"EDIT", kEdit, 184, 152, 97, 20, L"", true, nullptr},
    {L"BUTTON", kButton, 168, 16, 75, 25, L"計算", false, L"支払いZenyを計算します"},
    {L"BUTTON", kButton, 256, 16, 43, 25, L"Clear", false,
     L"サシウマ・レートの設定以外をクリアします"},
};

// Only WM_DESTROY is handled: its PostQuitMessage(0) makes GetMessageW return 0, which ends the
// loop in wWinMain with a WM_QUIT whose wParam is 0.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    // ICC_STANDARD_CLASSES registers the button, static and edit classes from common controls, and
    // ICC_BAR_CLASSES includes the tooltip class needed further down.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one stands in for a brush handle, so the background follows the
    // button-face colour.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PlainWindow";
    if (!RegisterClassW(&windowClass))
        return 1;

    const DWORD style = WS_CAPTION | WS_SYSMENU;
    // WS_EX_CONTROLPARENT lets dialog navigation in IsDialogMessageW reach the child controls of
    // this non-dialog window.
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, 325, 308};
    // Grows the 325 by 308 client rectangle to the outer frame for this style, so right minus left
    // is the width to pass to CreateWindowExW.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    HWND window = CreateWindowExW(exStyle, windowClass.lpszClassName, L"雀荘Rilo店簡易計算機('A`)",
                                  style, 192, 107, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;

    LOGFONTW logFont{};
    // A negative height asks for a character height of 12 pixels, without the internal leading.
    logFont.lfHeight = -12;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(logFont.lfFaceName, L"ＭＳ Ｐゴシック", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&logFont);
    // The same LOGFONTW is reused with only its weight changed, so both fonts share face, size and
    // character set.
    logFont.lfWeight = FW_BOLD;
    HFONT boldFont = CreateFontIndirectW(&logFont);

    // Created before the controls and owned by the main window; if it fails, the check in the loop
    // skips adding tools rather than sending to a null handle.
    HWND toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   window, nullptr, instance, nullptr);
    int id = 100;
    for (const Control &control : kControls) {
        const DWORD exControl = control.style & ES_AUTOHSCROLL ? WS_EX_CLIENTEDGE : 0;
        HWND handle =
            CreateWindowExW(exControl, control.className, control.text,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control.style, control.left,
                            control.top, control.width, control.height, window,
                            reinterpret_cast<HMENU>(INT_PTR{id++}), instance, nullptr);
        // FALSE asks for no redraw, since nothing is shown until ShowWindow below.
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(control.bold ? boldFont : font),
                     FALSE);
        if (control.toolTip && toolTip) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip watch
            // that control's mouse messages itself, so the loop needs no TTM_RELAYEVENT.
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = window;
            tool.uId = reinterpret_cast<UINT_PTR>(handle);
            tool.lpszText = const_cast<wchar_t *>(control.toolTip);
            SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    ShowWindow(window, show);
    // Sends the first WM_PAINT at once instead of waiting for the queue to be empty.
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message IsDialogMessageW has consumed, such as a Tab between controls, must not be
        // translated and dispatched a second time.
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
