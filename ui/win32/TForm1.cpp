/*
 * Builds the calculator window from description TFORM1, looks each component up into its member,
 * binds the two buttons and sets the start values. As CalculatorForm's FormView it reads and
 * writes each field through the edit box named by Info(field), converting between UTF-8 and the
 * controls' UTF-16.
 */
#include "TForm1.h"

#include "ShowNotice.h"
#include "Utf.h"

TForm1 *Form1 = nullptr;

// Component throws EReadError for any name the description lacks, so one missing component fails
// the whole construction.
TForm1::TForm1(FormOwner &owner, UINT pixelsPerInch)
    : TForm(owner, L"TForm1", L"TFORM1", pixelsPerInch), GroupBox1(Component(L"GroupBox1")),
      Edit1(Component(L"Edit1")), Edit2(Component(L"Edit2")), Edit3(Component(L"Edit3")),
      Edit4(Component(L"Edit4")), Label1(Component(L"Label1")), Label2(Component(L"Label2")),
      Label3(Component(L"Label3")), Label4(Component(L"Label4")),
      GroupBox2(Component(L"GroupBox2")), Edit5(Component(L"Edit5")), Edit6(Component(L"Edit6")),
      Edit9(Component(L"Edit9")), Label5(Component(L"Label5")), Label6(Component(L"Label6")),
      Label7(Component(L"Label7")), Label11(Component(L"Label11")),
      GroupBox3(Component(L"GroupBox3")), Edit7(Component(L"Edit7")), Edit8(Component(L"Edit8")),
      Label9(Component(L"Label9")), Label10(Component(L"Label10")), Button1(Component(L"Button1")),
      Button2(Component(L"Button2"))
{
    BindClick(Button1, &TForm1::Button1Click);
    BindClick(Button2, &TForm1::Button2Click);
    // Last, once every handle is looked up and both buttons are bound.
    FormCreate(Handle());
}

void TForm1::FormCreate(HWND)
{
    form_.FormCreate();
}

void TForm1::Button1Click(HWND)
{
    form_.Button1Click();
}

void TForm1::Button2Click(HWND)
{
    form_.Button2Click();
}

HWND TForm1::Edit(Field field) const
{
    return Component(Widen(Info(field).name));
}

std::string TForm1::Text(Field field)
{
    const HWND edit = Edit(field);
    // One more than the length, for the terminating null; the string is then cut to what was
    // actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void TForm1::SetText(Field field, const std::string &text)
{
    SetWindowTextW(Edit(field), Widen(text).c_str());
}

void TForm1::ShowNotice(const std::string &notice)
{
    ::ShowNotice(Owner(), notice);
}

void TForm1::Announce(const std::string &)
{
    // The Win32 controls have no announcement of their own; a screen reader
    // reads the payment fields when the user moves to them.
}
