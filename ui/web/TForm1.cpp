#include "TForm1.h"

#include "KeyRule.h"
#include "PageText.h"
#include "TMessageBox.h"

#include <emscripten/emscripten.h>

// The page's side of each call is in TForm1.js.
EM_JS(char *, PageFieldText, (const char *name, std::size_t size),
      { return allocateUTF8(RiloPage.field(UTF8ToString(name, size)).value); });
EM_JS(void, PageSetFieldText, (const char *name, std::size_t size, const char *text),
      { RiloPage.field(UTF8ToString(name, size)).value = UTF8ToString(text); });
EM_JS(void, PageAnnounce, (const char *text), { RiloPage.announce(UTF8ToString(text)); });
EM_JS(void, PageAnnounceAfterBox, (const char *text),
      { RiloPage.announceAfterBox(UTF8ToString(text)); });

TForm1 *Form1 = nullptr;

void TForm1::Button1Click()
{
    form_.Button1Click();
}

void TForm1::Button2Click()
{
    form_.Button2Click();
}

void TForm1::Clicked(int button) noexcept
{
    if (button == 1)
        owner_.RunCommand([this] { Button1Click(); });
    else if (button == 2)
        owner_.RunCommand([this] { Button2Click(); });
}

std::string TForm1::Text(Field field)
{
    const std::string_view name = Info(field).name;
    return TakePageText(PageFieldText(name.data(), name.size()));
}

void TForm1::SetText(Field field, const std::string &text)
{
    const std::string_view name = Info(field).name;
    PageSetFieldText(name.data(), name.size(), text.c_str());
}

void TForm1::ShowNotice(const std::string &notice)
{
    // The page cannot wait for the box: the box is modal and opens at once,
    // and what follows the notice (the announcement) waits for it on the page.
    ShowMessageBox(BoxKind::Notice, notice);
}

void TForm1::Announce(const std::string &text)
{
    PageAnnounce(text.c_str());
}

void TForm1::AnnounceAfterErrorBox(const std::string &text)
{
    PageAnnounceAfterBox(text.c_str());
}

// What the page's script calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void FormButtonClicked(int button)
{
    if (Form1)
        Form1->Clicked(button);
}

// What a key does where the focus is (KeyRule.h), for the page to do: the
// key as KeyPress::Key numbers it, its modifiers, whether it repeats, and
// whether a button has the focus. Returns a KeyAction.
EMSCRIPTEN_KEEPALIVE int FormKeyAction(int key, bool shift, bool ctrl, bool alt, bool repeat,
                                       bool onButton)
{
    KeyPress press;
    press.key = key >= 0 && key <= static_cast<int>(KeyPress::Key::Other)
                    ? static_cast<KeyPress::Key>(key)
                    : KeyPress::Key::Other;
    press.shift = shift;
    press.ctrl = ctrl;
    press.alt = alt;
    press.repeat = repeat;
    return static_cast<int>(ActionOf(press, onButton));
}

} // extern "C"
