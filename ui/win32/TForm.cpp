#include "TForm.h"

#include "EReadError.h"
#include "Utf.h"

#include <utility>

namespace {

constexpr wchar_t kFilterProperty[] = L"rilo_mj.TForm";
constexpr wchar_t kToolTipProperty[] = L"rilo_mj.ToolTip";
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

std::string_view LoadDescription(const wchar_t *name)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, name, RT_RCDATA);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        throw EReadError("ウィンドウの記述 " + Narrow(name) + " が見つかりません");
    return {static_cast<const char *>(data), SizeofResource(module, resource)};
}

BYTE Charset(const std::wstring &name)
{
    if (name == L"SHIFTJIS_CHARSET")
        return SHIFTJIS_CHARSET;
    if (name == L"ANSI_CHARSET")
        return ANSI_CHARSET;
    return DEFAULT_CHARSET;
}

SIZE TextExtent(HFONT font, const std::wstring &text)
{
    SIZE size{0, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size;
}

} // namespace

TForm::TForm(FormOwner &owner, const wchar_t *windowClass, const wchar_t *descriptionName,
             UINT pixelsPerInch)
    : WindowObject(owner), description_(ParseWindowDescription(LoadDescription(descriptionName)))
{
    if (!Register(windowClass))
        throw EReadError("ウィンドウ クラス " + Narrow(windowClass) + " を登録できません");

    // The window opens at the description's Left and Top, whatever the
    // resolution; its size follows once the layout is known.
    if (!Create(kExStyle, windowClass, description_.caption.c_str(), kStyle, description_.left,
                description_.top, 0, 0, owner.Handle()))
        throw EReadError("ウィンドウ " + Narrow(description_.name) + " を作れません");
    SetPropW(Handle(), kFilterProperty, this);
    // The resolution of the screen the window opens on, which need not be
    // the system's: the frame is drawn at it too.
    if (pixelsPerInch == 0)
        pixelsPerInch = GetDpiForWindow(Handle());
    try {
        // Each control is created where it belongs, in its font: placing it
        // afterwards costs a second round of moves and redraws.
        MakeFonts(pixelsPerInch);
        CreateControls();
        SizeFrame();
    } catch (...) {
        // No destructor of this class runs for a half-built window: the
        // window goes while its handlers are still this class's.
        Destroy();
        throw;
    }
}

TForm::~TForm()
{
    // While the handlers are still this class's: the window's end is seen.
    Destroy();
    if (font_)
        DeleteObject(font_);
    if (boldFont_)
        DeleteObject(boldFont_);
}

HWND TForm::Component(std::wstring_view name) const
{
    for (const Control &control : controls_)
        if (control.description->name == name)
            return control.handle;
    throw EReadError("コンポーネント " + Narrow(name) + " が見つかりません");
}

void TForm::CreateControls()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    int id = kFirstControlId;
    for (const ComponentDescription &component : description_.components) {
        const wchar_t *className = nullptr;
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        if (component.className == L"QGroupBox") {
            className = L"BUTTON";
            style |= BS_GROUPBOX;
        } else if (component.className == L"QLabel") {
            className = L"STATIC";
            style |= SS_LEFT | SS_NOPREFIX;
        } else if (component.className == L"QLineEdit") {
            className = L"EDIT";
            style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
            exStyle |= WS_EX_CLIENTEDGE;
        } else if (component.className == L"QPushButton") {
            className = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
        } else {
            throw EReadError("コンポーネント " + Narrow(component.name) + " の種類 " +
                             Narrow(component.className) + " は使えません");
        }
        const RECT place = Place(controls_.size());
        HWND control =
            CreateWindowExW(exStyle, className, component.text.c_str(), style, place.left,
                            place.top, place.right - place.left, place.bottom - place.top, Handle(),
                            reinterpret_cast<HMENU>(INT_PTR{id++}), instance, nullptr);
        if (!control)
            throw EReadError("コンポーネント " + Narrow(component.name) + " を作れません");
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(component.bold ? boldFont_ : font_), FALSE);
        if (component.className == L"QLineEdit") {
            // Any text of any length: the fields are converted only when
            // Calculate reads them. 0 lifts the edit box's own limit.
            const long long limit = component.maxLength;
            SendMessageW(control, EM_SETLIMITTEXT,
                         limit < 0 || limit >= 0x7FFFFFFE ? 0 : static_cast<WPARAM>(limit), 0);
        }
        if (!component.toolTip.empty())
            SetPropW(control, kToolTipProperty, const_cast<wchar_t *>(component.toolTip.c_str()));
        controls_.push_back({&component, control});
    }
    // A group box paints over whatever lies beneath it: it goes to the bottom,
    // under the fields and labels it frames.
    for (const Control &control : controls_)
        if (control.description->className == L"QGroupBox")
            SetWindowPos(control.handle, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A screen reader names a field after the label just before it among
    // its siblings: each field goes right after the first label that names it.
    for (const Control &field : controls_) {
        for (const Control &label : controls_) {
            if (label.description->buddy == field.description->name) {
                SetWindowPos(field.handle, label.handle, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            }
        }
    }
    std::vector<HWND> tabStops;
    for (const std::wstring &name : description_.tabStops)
        tabStops.push_back(Component(name));
    keys_ = FormKeys(Handle(), std::move(tabStops));
}

void TForm::MakeFonts(UINT pixelsPerInch)
{
    fontHeight_ = -FontPixelHeight(description_.fontPointSize, static_cast<int>(pixelsPerInch));

    LOGFONTW logFont{};
    logFont.lfHeight = fontHeight_;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = Charset(description_.charset);
    lstrcpynW(logFont.lfFaceName, description_.fontFamily.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&logFont);
    logFont.lfWeight = FW_BOLD;
    HFONT boldFont = CreateFontIndirectW(&logFont);
    if (font_)
        DeleteObject(font_);
    if (boldFont_)
        DeleteObject(boldFont_);
    font_ = font;
    boldFont_ = boldFont;

    // The layout is given for 96 pixels per inch, where "0" is as high as the
    // font's design height. On another screen the font grows with the
    // resolution, and everything else grows with the height that "0" then has.
    scale_ = pixelsPerInch == 96 ? LayoutScale()
                                 : LayoutScale(TextExtent(font_, L"0").cy,
                                               DesignTextHeight(description_.fontPointSize));
}

RECT TForm::Place(std::size_t index) const
{
    const ComponentDescription &component = description_.components[index];
    POINT origin{scale_(component.left), scale_(component.top)};
    if (component.parent >= 0) {
        const RECT parent = Place(static_cast<std::size_t>(component.parent));
        origin.x += parent.left;
        origin.y += parent.top;
    }
    SIZE size{scale_(component.width), scale_(component.height)};
    if (component.className == L"QLabel") {
        // A label is as large as its caption, from where it stands.
        size = TextExtent(component.bold ? boldFont_ : font_, component.text);
    }
    return {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

void TForm::SizeFrame()
{
    RECT frame{0, 0, scale_(description_.clientWidth), scale_(description_.clientHeight)};
    // The frame is drawn at the resolution of the screen the window is on.
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, GetDpiForWindow(Handle()));
    SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Layout(UINT pixelsPerInch)
{
    // The controls keep their old fonts until they have the new ones.
    const HFONT previous[] = {std::exchange(font_, nullptr), std::exchange(boldFont_, nullptr)};
    MakeFonts(pixelsPerInch);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        HWND control = controls_[i].handle;
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(controls_[i].description->bold ? boldFont_ : font_),
                     FALSE);
        const RECT place = Place(i);
        MoveWindow(control, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, FALSE);
    }
    SizeFrame();
    // The controls were moved without redrawing: they are redrawn with the
    // window.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    for (HFONT font : previous)
        if (font)
            DeleteObject(font);
}

void TForm::GiveNames()
{
    std::vector<std::pair<HWND, std::wstring>> names;
    for (const Control &control : controls_)
        if (!control.description->accessibleName.empty())
            names.emplace_back(control.handle, control.description->accessibleName);
    names_.Give(names);
}

void TForm::BindClick(HWND button, std::function<void()> handler)
{
    clickHandlers_.emplace_back(button, std::move(handler));
}

const wchar_t *TForm::ToolTipOf(HWND control) noexcept
{
    return static_cast<const wchar_t *>(GetPropW(control, kToolTipProperty));
}

bool TForm::PreTranslate(const MSG &msg)
{
    if (!msg.hwnd)
        return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    auto *form = static_cast<TForm *>(GetPropW(root, kFilterProperty));
    return form && form->keys_.PreTranslateMessage(msg);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const auto sender = reinterpret_cast<HWND>(lParam);
        const UINT code = HIWORD(wParam);
        if (code == EN_SETFOCUS || code == BN_SETFOCUS) {
            keys_.Focused(sender);
        } else if (code == BN_CLICKED) {
            for (const auto &[button, handler] : clickHandlers_)
                if (button == sender)
                    handler();
        }
        return 0;
    }
    case WM_ACTIVATE:
        // Back from a box or another program: the focus goes where it was.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            keys_.RestoreFocus();
        return 0;
    case WM_SETFOCUS:
        keys_.RestoreFocus();
        return 0;
    case WM_WINDOWPOSCHANGED:
        // The accessible names are given once the window is on the screen,
        // activated and its field focused: loading oleacc for them would
        // otherwise keep the window from appearing. No screen reader has
        // asked for a name yet, as it asks through messages this thread
        // takes only once it is back in its message loop.
        if (!named_ && (reinterpret_cast<const WINDOWPOS *>(lParam)->flags & SWP_SHOWWINDOW)) {
            named_ = true;
            GiveNames();
        }
        break;
    case WM_DPICHANGED: {
        // Moved to a screen of another resolution: the same rule as at start.
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        Layout(LOWORD(wParam));
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        names_.Clear();
        for (const Control &control : controls_)
            RemovePropW(control.handle, kToolTipProperty);
        RemovePropW(Handle(), kFilterProperty);
        Owner().FormDestroyed(Handle());
        return 0;
    default:
        break;
    }
    return WindowObject::HandleMessage(message, wParam, lParam);
}
