#pragma once

#include "AccessibleNames.h"
#include "FormKeys.h"
#include "FormOwner.h"
#include "LayoutScale.h"
#include "WindowDescription.h"
#include "WindowObject.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Base of the program's windows, each built from a window description that
// the program carries as a resource (RCDATA) under the description's class
// name.
//
// It gives a window the behaviour a calculator form is expected to have: a
// fixed dialog frame with the close button alone, its place on the screen from
// the description's Left and Top, the description's font, and its layout
// scaled with the font on a screen of another resolution. Its keys and focus
// are FormKeys', its controls' accessible names AccessibleNames'. The
// controls keep the tooltips the description gives them (ToolTipOf) for the
// application, which shows them.
class TForm : public WindowObject
{
public:
    ~TForm() override;

    // The component of that name; throws EReadError when there is none.
    HWND Component(std::wstring_view name) const;

    // The keyboard handling of whichever window of the program a message
    // taken off the queue is meant for (FormKeys): true means that the
    // message has been handled and must not be dispatched.
    static bool PreTranslate(const MSG &msg);

    // The height of the window's font in pixels as a LOGFONT gives it.
    int FontHeight() const noexcept { return fontHeight_; }

    // The tooltip of a control of one of the program's windows, as its
    // description gives it; null for a control without one.
    static const wchar_t *ToolTipOf(HWND control) noexcept;

    // The accessible names the window gave its components from the
    // description, once it was first shown.
    const std::vector<AccessibleNames::Annotation> &Annotations() const noexcept
    {
        return names_.Annotations();
    }

protected:
    // Builds the window, hidden. pixelsPerInch 0 means that of the screen it
    // opens on.
    TForm(FormOwner &owner, const wchar_t *windowClass, const wchar_t *descriptionName,
          UINT pixelsPerInch = 0);

    // Runs the handler, given the button as sender, when the button is clicked.
    template <class Form> void BindClick(HWND button, void (Form::*handler)(HWND Sender))
    {
        BindClick(button,
                  [this, button, handler] { (static_cast<Form *>(this)->*handler)(button); });
    }
    void BindClick(HWND button, std::function<void()> handler);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Control
    {
        const ComponentDescription *description;
        HWND handle;
    };

    void CreateControls();
    // The fonts for that resolution, and the factor the layout is scaled by.
    void MakeFonts(UINT pixelsPerInch);
    // Where the description's component of that index goes in the client area.
    RECT Place(std::size_t index) const;
    void SizeFrame();
    // Fonts, places and frame again, for a screen of another resolution.
    void Layout(UINT pixelsPerInch);
    void GiveNames();

    WindowDescription description_;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    int fontHeight_ = 0;
    LayoutScale scale_;             // of the layout, for the screen's resolution
    std::vector<Control> controls_; // in the order of the description
    FormKeys keys_;
    std::vector<std::pair<HWND, std::function<void()>>> clickHandlers_;
    AccessibleNames names_;
    bool named_ = false; // the accessible names have been given
};
