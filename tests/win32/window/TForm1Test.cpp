#include "CaseTables.h"
#include "FormFixture.h"
#include "LargeLossNotice.h"
#include "MessageFontDC.h"
#include "TMessageBox.h"
#include "Utf.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The component's rectangle in the window's client area.
RECT ClientRect(HWND form, HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

LOGFONTW FontOf(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The window description as the program carries it, read from the file.
WindowDescription DescriptionFile()
{
    std::ifstream file(RILO_WINDOW_DESCRIPTION, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ParseWindowDescription(xml);
}

// The window class each kind of component of the description is made of.
std::wstring WindowClassFor(const std::wstring &className)
{
    if (className == L"QLabel")
        return L"Static";
    if (className == L"QLineEdit")
        return L"Edit";
    return L"Button"; // QGroupBox, QPushButton
}

} // namespace

class TForm1Test : public FormFixture
{};

TEST_F(TForm1Test, ComponentsAsTheDescriptionGivesThem)
{
    const WindowDescription description = DescriptionFile();
    ASSERT_EQ(description.components.size(), 24u);
    for (const ComponentDescription &expected : description.components) {
        SCOPED_TRACE(testing::Message() << Narrow(expected.name));
        HWND control = form->Component(expected.name);
        EXPECT_EQ(GetParent(control), form->Handle());
        EXPECT_EQ(ClassOf(control), WindowClassFor(expected.className));

        // In the window's client area: the group box's place added.
        int left = expected.left, top = expected.top;
        if (expected.parent >= 0) {
            left += description.components[static_cast<std::size_t>(expected.parent)].left;
            top += description.components[static_cast<std::size_t>(expected.parent)].top;
        }
        const RECT rect = ClientRect(form->Handle(), control);
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(rect.top, top);
        if (expected.className == L"QLabel") {
            // Labels are as large as their caption, and stay inside their group.
            EXPECT_GT(rect.right - rect.left, 0);
            EXPECT_LE(rect.right, ClientRect(form->Handle(), form->GroupBox2).right);
        } else {
            EXPECT_EQ(rect.right - rect.left, expected.width);
            EXPECT_EQ(rect.bottom - rect.top, expected.height);
        }
        if (expected.className != L"QLineEdit") {
            EXPECT_EQ(Text(control), expected.text);
        }

        // The window's font everywhere, the payment fields in bold.
        const LOGFONTW font = FontOf(control);
        EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
        EXPECT_EQ(font.lfHeight, -12);
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
        const bool payment = control == form->Edit7 || control == form->Edit8;
        EXPECT_EQ(font.lfWeight, payment ? FW_BOLD : FW_NORMAL);

        // Edit boxes take any text of any length.
        if (ClassOf(control) == L"Edit") {
            EXPECT_GE(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
        }

        // Only the buttons carry tooltips.
        const wchar_t *tip = TForm::ToolTipOf(control);
        EXPECT_EQ(tip != nullptr, control == form->Button1 || control == form->Button2);
        if (control == form->Button1) {
            EXPECT_STREQ(tip, L"支払いZenyを計算します");
        } else if (control == form->Button2) {
            EXPECT_STREQ(tip, L"サシウマ・レートの設定以外をクリアします");
        }
    }
}

// A screen reader names a field after the static text just before it.
TEST_F(TForm1Test, EachFieldFollowsItsLabel)
{
    const std::pair<HWND, HWND> pairs[] = {
        {form->Label1, form->Edit1}, {form->Label2, form->Edit2}, {form->Label3, form->Edit3},
        {form->Label4, form->Edit4}, {form->Label5, form->Edit5}, {form->Label6, form->Edit6},
        {form->Label7, form->Edit9}, {form->Label9, form->Edit7}, {form->Label10, form->Edit8},
    };
    for (const auto &[label, field] : pairs)
        EXPECT_EQ(GetWindow(field, GW_HWNDPREV), label) << Narrow(Text(label));
}

TEST_F(TForm1Test, Window)
{
    HWND window = form->Handle();
    EXPECT_EQ(Text(window), L"雀荘Rilo店簡易計算機('A`)");
    RECT client, outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    EXPECT_EQ(client.right, 325);
    EXPECT_EQ(client.bottom, 308);
    EXPECT_EQ(outer.left, 192);
    EXPECT_EQ(outer.top, 107);

    // A fixed dialog frame with the close button alone and no icon.
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

    // Owned by the application's window, which alone has the task-bar button.
    EXPECT_EQ(GetWindow(window, GW_OWNER), application->Handle());
    EXPECT_EQ(GetWindow(application->Handle(), GW_OWNER), nullptr);
    EXPECT_EQ(Text(application->Handle()), application->Title());
    EXPECT_TRUE(IsWindowVisible(application->Handle()));
    for (WPARAM size : {ICON_BIG, ICON_SMALL})
        EXPECT_NE(SendMessageW(application->Handle(), WM_GETICON, size, 0), 0);
    for (int index : {GCLP_HICON, GCLP_HICONSM})
        EXPECT_NE(GetClassLongPtrW(application->Handle(), index), 0u);
}

TEST_F(TForm1Test, StartValuesAndOpeningFocus)
{
    for (int number : {1, 2, 3, 4, 5, 6})
        EXPECT_EQ(Text(Edit(number)), L"0") << "Edit" << number;
    EXPECT_EQ(Text(form->Edit9), L"1000");
    EXPECT_EQ(Text(form->Edit7), L"");
    EXPECT_EQ(Text(form->Edit8), L"");

    EXPECT_EQ(GetFocus(), form->Edit1);
    DWORD start = 0, end = 0;
    SendMessageW(form->Edit1, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 1u);
}

TEST_F(TForm1Test, CalculateAndClear)
{
    ModalBoxes boxes;
    Click(form->Button1);
    EXPECT_EQ(Text(form->Edit7), L" 0z");
    EXPECT_EQ(Text(form->Edit8), L" 0z");

    SetInputs({L"45000", L"35000", L"15000", L"5000", L"300", L"500", L"500"});
    SetWindowTextW(form->Edit7, L"typed by hand");
    Click(form->Button1);
    EXPECT_EQ(Text(form->Edit7), L" 20,500z");
    EXPECT_EQ(Text(form->Edit8), L" 10,300z");

    Click(form->Button2);
    for (int number : {1, 2, 3, 4})
        EXPECT_EQ(Text(Edit(number)), L"0");
    EXPECT_EQ(Text(form->Edit5), L"300");
    EXPECT_EQ(Text(form->Edit6), L"500");
    EXPECT_EQ(Text(form->Edit9), L"500");
    EXPECT_EQ(Text(form->Edit7), L"");
    EXPECT_EQ(Text(form->Edit8), L"");
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_TRUE(errorBoxes.empty());
}

// Each case of the table, typed into the window's fields and calculated with
// a click on 計算. A box that opens is the application's: the system's error
// box with the stop icon, or the notice box, which shows the whole notice
// centred on the screen while the other windows take no input; when it has
// closed, the window takes input again with the focus where it was.
class BehaviourTable : public FormFixture, public testing::WithParamInterface<BehaviourCase>
{};

TEST_P(BehaviourTable, CalculateShowsWhatTheTableSays)
{
    const BehaviourCase &c = GetParam();
    for (std::size_t i = 0; i < kCaseInputs.size(); ++i)
        SetWindowTextW(form->Component(Widen(Info(kCaseInputs[i]).name)),
                       Widen(c.inputs[i]).c_str());
    SetWindowTextW(form->Edit7, Widen(kPreviousPayment).c_str());
    SetWindowTextW(form->Edit8, Widen(kPreviousPayment).c_str());
    SetFocus(form->Edit3);
    ModalBoxes notices;
    Click(form->Button1);

    EXPECT_EQ(Narrow(Text(form->Edit7)), c.edit7);
    EXPECT_EQ(Narrow(Text(form->Edit8)), c.edit8);
    ASSERT_LE(errorBoxes.size(), 1u);
    EXPECT_EQ(errorBoxes.empty() ? std::string() : Narrow(errorBoxes[0].text), c.error);
    for (const ErrorBox &box : errorBoxes) {
        EXPECT_EQ(box.title, application->Title());
        EXPECT_EQ(box.flags, UINT{MB_OK | MB_ICONSTOP});
        EXPECT_EQ(box.owner, form->Handle());
    }
    ASSERT_LE(notices.seen.size(), 1u);
    std::string figureLine;
    for (const ModalBoxes::Box &box : notices.seen) {
        figureLine = FigureLine(Narrow(box.copied));
        const std::wstring notice = Widen(ComposeLargeLossNotice(PaymentOf(c.edit7)));
        EXPECT_EQ(box.windowClass, L"TMessageBox");
        EXPECT_EQ(box.title, application->Title());
        EXPECT_EQ(box.copied, notice);
        EXPECT_EQ(box.text, notice);
        EXPECT_FALSE(box.hasIcon);
        EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
        EXPECT_TRUE(box.othersDisabled);
        // The button centred beneath the text, the box centred on the screen.
        const int buttonCentre = (box.button.left + box.button.right) / 2;
        EXPECT_LE(std::abs(buttonCentre - (box.client.left + box.client.right) / 2), 1);
        EXPECT_LE(std::abs(box.window.left + box.window.right - GetSystemMetrics(SM_CXSCREEN)), 1);
        EXPECT_LE(std::abs(box.window.top + box.window.bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
    }
    EXPECT_EQ(figureLine, c.figureLine);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetFocus(), form->Edit3);
}

INSTANTIATE_TEST_SUITE_P(Cases, BehaviourTable, testing::ValuesIn(LoadBehaviourCases()),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

// A screen reader calls each field by the description's accessible name.
TEST_F(TForm1Test, FieldsCarryTheAccessibleNamesOfTheDescription)
{
    const WindowDescription description = DescriptionFile();
    std::size_t named = 0;
    for (const ComponentDescription &component : description.components) {
        if (component.accessibleName.empty())
            continue;
        ++named;
        SCOPED_TRACE(Narrow(component.name));
        HWND control = form->Component(component.name);
        // The annotation is made, through oleacc's Dynamic Annotation.
        const auto &annotations = form->Annotations();
        const auto annotation = std::find_if(
            annotations.begin(), annotations.end(),
            [&](const AccessibleNames::Annotation &a) { return a.control == control; });
        ASSERT_NE(annotation, annotations.end());
        EXPECT_EQ(annotation->name, component.accessibleName);
        if (FAILED(annotation->result)) {
            // Wine's oleacc has no Dynamic Annotation yet; Windows has.
            std::printf("%s: SetHwndPropStr answered 0x%08lx\n", Narrow(component.name).c_str(),
                        static_cast<unsigned long>(annotation->result));
            continue;
        }
        // And read back as a screen reader reads it.
        IAccessible *accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void **>(&accessible)),
                  S_OK);
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(std::wstring(name ? name : L""), component.accessibleName);
        SysFreeString(name);
        accessible->Release();
    }
    EXPECT_EQ(named, 9u);
}

TEST_F(TForm1Test, ClearAfterConversionError)
{
    SetWindowTextW(form->Edit2, L"abc");
    SetWindowTextW(form->Edit6, L" ");
    Click(form->Button1);
    Click(form->Button2);
    Click(form->Button1); // the side bet is still bad: the same error again
    ASSERT_EQ(errorBoxes.size(), 2u);
    EXPECT_EQ(errorBoxes[0].text, L"' ' は整数ではありません.");
    EXPECT_EQ(errorBoxes[1].text, errorBoxes[0].text);

    SetWindowTextW(form->Edit6, L"0");
    Click(form->Button1);
    EXPECT_EQ(errorBoxes.size(), 2u);
    EXPECT_EQ(Text(form->Edit7), L" 0z");
}

// The real system box, closed as a user would: the same title and text, the
// stop icon, and the window back in use afterwards with its focus.
TEST_F(TForm1Test, ErrorBoxIsTheSystemMessageBox)
{
    application->SetMessageBoxFunction(&MessageBoxW);
    SetWindowTextW(form->Edit1, L"x");
    SetFocus(form->Edit3);
    Pump();
    {
        ModalBoxes boxes(ModalBoxes::CloseBy::Enter);
        Click(form->Button1);
        ASSERT_EQ(boxes.seen.size(), 1u);
        const ModalBoxes::Box &box = boxes.seen[0];
        EXPECT_EQ(box.windowClass, L"#32770");
        EXPECT_EQ(box.title, application->Title());
        EXPECT_EQ(box.text, L"'x' は整数ではありません.");
        EXPECT_TRUE(box.hasIcon);
        EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
        EXPECT_EQ(box.owner, form->Handle());
        EXPECT_FALSE(box.ownerEnabled) << "the window takes no input meanwhile";
    }
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetFocus(), form->Edit3);
    SetWindowTextW(form->Edit1, L"0");
    Click(form->Button1); // usable at once
    EXPECT_EQ(Text(form->Edit7), L" 0z");
}

class NoticeCloses : public FormFixture, public testing::WithParamInterface<ModalBoxes::CloseBy>
{};

TEST_P(NoticeCloses, EveryWay)
{
    SetInputs({L"2000000", L"0", L"0", L"0", L"0", L"0", L"1000"});
    {
        ModalBoxes boxes(GetParam());
        Click(form->Button1);
        ASSERT_EQ(boxes.seen.size(), 1u);
    }
    // Closed, and the command over: the next one runs.
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    Click(form->Button2);
    EXPECT_EQ(Text(form->Edit7), L"");
}

INSTANTIATE_TEST_SUITE_P(TForm1Test, NoticeCloses,
                         testing::Values(ModalBoxes::CloseBy::Enter, ModalBoxes::CloseBy::Escape,
                                         ModalBoxes::CloseBy::OkButton,
                                         ModalBoxes::CloseBy::CloseButton));

TEST_F(TForm1Test, ClickIntoAFieldSelectsNothing)
{
    SetWindowTextW(form->Edit4, L"12345");
    SendMessageW(form->Edit4, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 5));
    SendMessageW(form->Edit4, WM_LBUTTONUP, 0, MAKELPARAM(30, 5));
    Pump();
    EXPECT_EQ(GetFocus(), form->Edit4);
    DWORD start = 0, end = 0;
    SendMessageW(form->Edit4, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end);
}

// Each case of the table that the system's edit box follows, pasted as
// Ctrl+V and the context menu's Paste paste: with WM_PASTE.
class PasteTable : public FormFixture, public testing::WithParamInterface<PasteCase>
{};

TEST_P(PasteTable, KeepsTheFirstLine)
{
    const PasteCase &c = GetParam();
    const std::wstring pasted = Widen(c.pasted);
    ASSERT_TRUE(OpenClipboard(form->Handle()));
    EmptyClipboard();
    const std::size_t bytes = (pasted.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(data), pasted.c_str(), bytes);
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();

    const auto caret = static_cast<WPARAM>(Widen(c.field.before).size());
    SetWindowTextW(form->Edit1, Widen(c.field.before + c.field.after).c_str());
    SetFocus(form->Edit1);
    SendMessageW(form->Edit1, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    SendMessageW(form->Edit1, WM_PASTE, 0, 0);
    EXPECT_EQ(Narrow(Text(form->Edit1)), c.result.before + c.result.after);
    DWORD start = 0, end = 0;
    SendMessageW(form->Edit1, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, Widen(c.result.before).size());
    EXPECT_EQ(end, start);
}

std::vector<PasteCase> Win32PasteCases()
{
    std::vector<PasteCase> cases;
    for (const PasteCase &c : LoadPasteCases())
        if (AppliesTo(c, "win32"))
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteTable, testing::ValuesIn(Win32PasteCases()),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

// Each case of the table, pressed as the user presses it: a key with Alt
// held comes as a system key.
class KeyTable : public FormFixture, public testing::WithParamInterface<KeyCase>
{};

TEST_P(KeyTable, DoesWhatTheTableSays)
{
    const KeyCase &c = GetParam();
    SetWindowTextW(form->Edit1, Widen(kKeyEdit1).c_str());
    SetWindowTextW(form->Edit7, Widen(kKeyEdit7).c_str());
    HWND focus = form->Component(Widen(c.focus));
    SetFocus(focus);
    ASSERT_EQ(GetFocus(), focus);

    ModalBoxes boxes;
    const WPARAM key = c.key == KeyCase::Key::Enter ? VK_RETURN
                       : c.key == KeyCase::Key::Esc ? VK_ESCAPE
                                                    : VK_TAB;
    const LPARAM extended = c.keypad ? LPARAM{1} << 24 : 0;
    const LPARAM context = c.alt ? LPARAM{1} << 29 : 0;
    SetModifiers(c.shift, c.ctrl, c.alt);
    PostMessageW(focus, c.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | extended | context);
    PostMessageW(focus, c.alt ? WM_SYSKEYUP : WM_KEYUP, key,
                 1 | extended | context | (LPARAM{1} << 30) | (LPARAM{1} << 31));
    Pump();
    SetModifiers(false, false, false);

    EXPECT_EQ(Narrow(Text(form->Edit7)), Edit7After(c));
    EXPECT_EQ(Narrow(Text(form->Edit1)), Edit1After(c));
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_TRUE(IsWindow(form->Handle()));
    HWND after = GetFocus();
    EXPECT_EQ(after, form->Component(Widen(c.focusAfter)));
    // Entered from the keyboard: typing replaces the whole text.
    if (c.key == KeyCase::Key::Tab && ClassOf(after) == L"Edit") {
        DWORD start = 1, end = 0;
        SendMessageW(after, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, Text(after).size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyTable, testing::ValuesIn(LoadKeyCases()),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

// A payment wider than its field shows its first digits, not its last.
TEST_F(TForm1Test, WidePaymentShowsItsStart)
{
    SetInputs({L"0", L"2147483647", L"0", L"0", L"0", L"0", L"2147483647"});
    SetFocus(form->Edit8);
    for (int round = 0; round < 2; ++round) { // the second time after showing its end
        Click(form->Button1);
        EXPECT_EQ(Text(form->Edit8), L" 4,611,686,014,132,420z");
        // For a single line: the index of the first character shown.
        EXPECT_EQ(SendMessageW(form->Edit8, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
        SendMessageW(form->Edit8, EM_SETSEL, 0, -1);
        EXPECT_GT(SendMessageW(form->Edit8, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    }
}

// The tooltips of the two buttons under a pointer that moves as the user's
// does, with their timing: 500 ms to show, 2500 ms shown, 0 ms to switch.
class ToolTipTest : public FormFixture
{
protected:
    static POINT Centre(HWND control)
    {
        RECT rect;
        GetWindowRect(control, &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    HWND Tip() const { return application->Tooltips().Window(); }
    void MovePointer(POINT to)
    {
        SetCursorPos(to.x, to.y);
        Pump(20);
    }
    // The button whose tooltip shows, if any, known by the text on screen;
    // the window itself for a text of neither.
    HWND Shown() const
    {
        if (!IsWindowVisible(Tip()))
            return nullptr;
        const std::wstring text = Text(Tip());
        if (text == L"支払いZenyを計算します")
            return form->Button1;
        if (text == L"サシウマ・レートの設定以外をクリアします")
            return form->Button2;
        return form->Handle();
    }
    // The strip of bare window between the two buttons.
    POINT Between() const
    {
        RECT left, right;
        GetWindowRect(form->Button1, &left);
        GetWindowRect(form->Button2, &right);
        return {(left.right + right.left) / 2, (left.top + left.bottom) / 2};
    }
};

TEST_F(ToolTipTest, SwitchesAtOnceStraightToTheOtherButton)
{
    MovePointer(Centre(form->Button1));
    Pump(300);
    EXPECT_EQ(Shown(), nullptr) << "before the show delay";
    Pump(400);
    ASSERT_EQ(Shown(), form->Button1);
    RECT tip;
    GetWindowRect(Tip(), &tip);
    EXPECT_GT(tip.top, Centre(form->Button1).y) << "below the pointer";

    MovePointer(Between());
    MovePointer(Centre(form->Button2));
    Pump(100);
    EXPECT_EQ(Shown(), form->Button2) << "straight on from a shown tooltip";

    // A key cancels it; resting again, the show delay applies.
    Press(VK_SHIFT);
    EXPECT_EQ(Shown(), nullptr);
    MovePointer({Centre(form->Button2).x + 2, Centre(form->Button2).y});
    Pump(150);
    EXPECT_EQ(Shown(), nullptr);
    Pump(500);
    EXPECT_EQ(Shown(), form->Button2);

    // Resting on the bare window between them is no straight move.
    MovePointer(Between());
    Pump(400);
    MovePointer(Centre(form->Button1));
    Pump(150);
    EXPECT_EQ(Shown(), nullptr);
    Pump(500);
    EXPECT_EQ(Shown(), form->Button1);
}

TEST_F(ToolTipTest, ShowDelayAgainAfterATimeOutAndLeavingTheWindow)
{
    MovePointer(Centre(form->Button1));
    Pump(700);
    ASSERT_EQ(Shown(), form->Button1);
    Pump(2600);
    EXPECT_EQ(Shown(), nullptr) << "after the hide delay";

    // Up off the window through the title bar, and back the same way.
    RECT window;
    GetWindowRect(form->Handle(), &window);
    const POINT on = Centre(form->Button1);
    for (int y = on.y; y > window.top - 30; y -= 6)
        MovePointer({on.x, y});
    Pump(100);
    for (int y = window.top - 30; y < on.y; y += 6)
        MovePointer({on.x, y});
    MovePointer(on);
    Pump(150);
    EXPECT_EQ(Shown(), nullptr);
    Pump(500);
    EXPECT_EQ(Shown(), form->Button1);
}

TEST_F(TForm1Test, ClosingTheWindowEndsTheLoopWithZero)
{
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(form->Handle()));
    EXPECT_EQ(quitCode, 0);
}

TEST_F(TForm1Test, TaskBarButtonMinimisesAndRestores)
{
    HWND app = application->Handle();
    SendMessageW(app, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_TRUE(IsIconic(app));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_FALSE(IsIconic(app));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));

    // Close on the button's menu closes the calculator window.
    SendMessageW(app, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(IsWindow(form->Handle()));
    EXPECT_EQ(quitCode, 0);
}

TEST_F(TForm1Test, SessionEndEndsTheProgramWithZero)
{
    static UINT exitCode = 99;
    application->SetExitProcessFunction([](UINT code) { exitCode = code; });
    EXPECT_EQ(SendMessageW(application->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageW(application->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(exitCode, 0u);
}

// On a screen of another resolution the font grows with it, and the layout
// with the height "0" then has; the window stays where it was put.
TEST_F(TForm1Test, ScaledOnAScreenOf144PixelsPerInch)
{
    TForm1 large(*application, 144);
    EXPECT_EQ(large.FontHeight(), -18);
    EXPECT_EQ(FontOf(large.Edit1).lfHeight, -18);

    HDC dc = GetDC(nullptr);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(large.Edit1, WM_GETFONT, 0, 0)));
    SIZE zero{};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    auto scaled = [&](int value) {
        return MulDiv(value, zero.cy, 12);
    };

    RECT client, outer;
    GetClientRect(large.Handle(), &client);
    GetWindowRect(large.Handle(), &outer);
    EXPECT_EQ(client.right, scaled(325));
    EXPECT_EQ(client.bottom, scaled(308));
    EXPECT_EQ(outer.left, 192);
    EXPECT_EQ(outer.top, 107);
    const RECT edit9 = ClientRect(large.Handle(), large.Edit9);
    EXPECT_EQ(edit9.left, scaled(16) + scaled(152));
    EXPECT_EQ(edit9.top, scaled(208) + scaled(40));
    EXPECT_EQ(edit9.right - edit9.left, scaled(41));
    EXPECT_EQ(edit9.bottom - edit9.top, scaled(20));
}

class MessageBoxTest : public FormFixture
{
protected:
    ModalBoxes::Box ShowBox(const std::wstring &text)
    {
        ModalBoxes boxes;
        TMessageBox::Show(*application, L"title", Narrow(text));
        EXPECT_EQ(boxes.seen.size(), 1u);
        return boxes.seen.empty() ? ModalBoxes::Box{} : boxes.seen[0];
    }
};

// Lines wrap only where they are wider than half the screen.
TEST_F(MessageBoxTest, WrapsOnlyLinesWiderThanHalfTheScreen)
{
    const int half = GetSystemMetrics(SM_CXSCREEN) / 2;

    const ModalBoxes::Box narrow = ShowBox(L"short line\r\nanother\r\n");
    const ModalBoxes::Box wide = ShowBox(L"short line\r\nanother\r\n" + [] {
        std::wstring line;
        for (int i = 0; i < 200; ++i)
            line += L"word ";
        return line;
    }());
    EXPECT_LT(narrow.client.right - narrow.client.left, half / 2);
    // The long line is laid out at the width limit, in several lines.
    const int wideText = wide.client.right - wide.client.left;
    EXPECT_GT(wideText, half * 3 / 4);
    EXPECT_LE(wideText, half + 2 * MulDiv(12, static_cast<int>(GetDpiForSystem()), 96));
    EXPECT_GT(wide.client.bottom - wide.client.top, 2 * (narrow.client.bottom - narrow.client.top));
}

namespace {

// The text block's size in the desktop's message font, its lines wrapped at
// limit pixels.
SIZE MessageTextSize(const std::wstring &text, int limit)
{
    const MessageFontDC dc;
    return TMessageBox::MeasureText(dc.Handle(), text, limit);
}

} // namespace

// On a small screen and a large one, every line of the text block, the
// millions notice's included, stays within half the screen's width: a line
// wraps between words, a word wider than that breaks inside.
TEST_F(MessageBoxTest, TextBlockKeepsWithinHalfTheScreen)
{
    std::wstring words;
    for (int i = 0; i < 200; ++i)
        words += L"word ";
    const std::wstring longWord(300, L'9');
    const std::wstring texts[] = {
        Widen(ComposeLargeLossNotice(2000000)),
        words,
        longWord,
        L"x " + std::wstring(300, L'麻') + L" y",
    };
    for (const int screenWidth : {640, 1280}) {
        const int half = screenWidth / 2;
        for (const std::wstring &text : texts) {
            SCOPED_TRACE(testing::Message()
                         << screenWidth << " px, " << Narrow(text.substr(0, 20)));
            const SIZE block = MessageTextSize(text, half);
            EXPECT_LE(block.cx, half);
            EXPECT_GT(block.cx, 0);
        }
        // The long word fills its lines, several of them.
        const SIZE block = MessageTextSize(longWord, half);
        EXPECT_GT(block.cx, half * 3 / 4);
        EXPECT_GT(block.cy, 2 * MessageTextSize(L"9", half).cy);
    }
}

// The box shows its text in the block it measured: the OK button follows the
// last line at the margin, with no blank above it.
TEST_F(MessageBoxTest, ButtonFollowsTheTextBlock)
{
    const int half = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int margin = MulDiv(12, static_cast<int>(GetDpiForSystem()), 96);
    for (const std::wstring &text :
         {Widen(ComposeLargeLossNotice(2000000)), std::wstring(300, L'9') + L" end"}) {
        const ModalBoxes::Box box = ShowBox(text);
        const SIZE block = MessageTextSize(text, half);
        EXPECT_LE(box.textBlock.right - box.textBlock.left, half);
        EXPECT_EQ(box.textBlock.right - box.textBlock.left, block.cx);
        EXPECT_EQ(box.textBlock.bottom - box.textBlock.top, block.cy);
        EXPECT_EQ(box.button.top - box.textBlock.bottom, margin);
    }
}

// A text too long for the screen: the box is cut to fit, Ctrl+C copies all.
TEST_F(MessageBoxTest, HugeTextFitsOnTheScreenAndIsCopiedWhole)
{
    std::wstring text;
    for (int i = 0; i < 3000; ++i)
        text += L"line " + std::to_wstring(i) + L"\r\n";
    const ModalBoxes::Box box = ShowBox(text);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(box.window.left, work.left);
    EXPECT_GE(box.window.top, work.top);
    EXPECT_LE(box.window.right, work.right);
    EXPECT_LE(box.window.bottom, work.bottom);
    EXPECT_LE(box.button.bottom, box.client.bottom) << "the OK button stays on the screen";
    EXPECT_EQ(box.copied, text);
}

// Moved to a screen of another resolution: the same rule, at the place
// Windows suggests.
TEST_F(TForm1Test, DpiChangeScalesTheLayoutAgain)
{
    RECT suggested{300, 200, 800, 700};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form->FontHeight(), -18);
    EXPECT_EQ(FontOf(form->Edit7).lfHeight, -18);
    EXPECT_EQ(FontOf(form->Edit7).lfWeight, FW_BOLD);
    RECT outer, client;
    GetWindowRect(form->Handle(), &outer);
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(outer.left, 300);
    EXPECT_EQ(outer.top, 200);
    EXPECT_GT(client.right, 325 * 5 / 4);

    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&suggested));
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 325);
    EXPECT_EQ(client.bottom, 308);
    EXPECT_EQ(ClientRect(form->Handle(), form->Edit9).left, 168);
}

// The controls were moved without being redrawn: all of them are redrawn at
// the new resolution, not only the window behind them.
TEST_F(TForm1Test, DpiChangeRedrawsTheControls)
{
    RECT suggested{300, 200, 800, 700};
    for (const UINT dpi : {144u, 96u}) {
        RedrawWindow(form->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        for (HWND control : {form->Edit1, form->Edit7, form->Button1, form->Label1}) {
            SCOPED_TRACE(dpi);
            EXPECT_TRUE(GetUpdateRect(control, nullptr, FALSE)) << Narrow(ClassOf(control));
        }
    }
}

// Any text may stand in a field: the error box quoting a huge one still fits
// the screen, with its OK button on it, and shows what the message says at its
// end. The quoted text is not altered: no line break is put into it.
TEST_F(TForm1Test, ErrorBoxForAHugeTextFitsTheScreen)
{
    application->SetMessageBoxFunction(&MessageBoxW);
    std::wstring lines;
    for (int i = 0; i < 3000; ++i)
        lines += L"1234567890 abcdefghij\r\n";
    const std::wstring texts[] = {
        lines,
        std::wstring(20000, L'9') + L'a', // 20,000 digits and a letter, one word
        std::wstring(100000, L'x'),
    };
    ModalBoxes boxes;
    std::vector<std::wstring> typed; // as the field holds it
    for (const std::wstring &text : texts) {
        SetWindowTextW(form->Edit1, text.c_str());
        typed.push_back(Text(form->Edit1));
        Click(form->Button1);
    }
    ASSERT_EQ(boxes.seen.size(), std::size(texts));
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (std::size_t i = 0; i < boxes.seen.size(); ++i) {
        const ModalBoxes::Box &box = boxes.seen[i];
        SCOPED_TRACE(i);
        EXPECT_GE(box.window.top, work.top);
        EXPECT_LE(box.window.bottom, work.bottom);
        EXPECT_GE(box.window.left, work.left);
        EXPECT_LE(box.window.right, work.right);
        EXPECT_LE(box.button.bottom, work.bottom);
        const std::wstring end = L"' は整数ではありません.";
        ASSERT_GT(box.text.size(), end.size());
        EXPECT_EQ(box.text.substr(box.text.size() - end.size()), end);
        EXPECT_EQ(std::count(box.text.begin(), box.text.end(), L'…'), 1);
        // The head and the tail of the message, nothing put in between.
        const std::wstring message = L"'" + typed[i] + end;
        const std::size_t mark = box.text.find(L'…');
        EXPECT_EQ(message.compare(0, mark, box.text, 0, mark), 0);
        const std::size_t tail = box.text.size() - mark - 1;
        EXPECT_EQ(message.compare(message.size() - tail, tail, box.text, mark + 1, tail), 0);
    }
}
