#include "BehaviourCases.h"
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
// a click on 計算.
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
    ModalBoxes notices;
    Click(form->Button1);

    EXPECT_EQ(Narrow(Text(form->Edit7)), c.edit7);
    EXPECT_EQ(Narrow(Text(form->Edit8)), c.edit8);
    ASSERT_LE(errorBoxes.size(), 1u);
    EXPECT_EQ(errorBoxes.empty() ? std::string() : Narrow(errorBoxes[0].text), c.error);
    ASSERT_LE(notices.seen.size(), 1u);
    std::string figureLine;
    if (!notices.seen.empty()) {
        EXPECT_EQ(notices.seen[0].title, application->Title());
        figureLine = FigureLine(Narrow(notices.seen[0].copied));
    }
    EXPECT_EQ(figureLine, c.figureLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, BehaviourTable,
                         testing::ValuesIn(LoadBehaviourCases(RILO_BEHAVIOUR_CASES)),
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

// A text that is not an integer stops Calculate at its field: the error box
// says so, the payment fields keep what was written before, no notice.
class ConversionError : public FormFixture, public testing::WithParamInterface<std::pair<int, bool>>
{};

TEST_P(ConversionError, AtEachField)
{
    const auto [field, edit7Written] = GetParam();
    SetInputs({L"2000000", L"35000", L"15000", L"0", L"0", L"0", L"1000"});
    SetWindowTextW(form->Edit7, L"old7");
    SetWindowTextW(form->Edit8, L"old8");
    SetWindowTextW(Edit(field), L"12a");
    SetFocus(form->Edit3);

    ModalBoxes boxes;
    Click(form->Button1);

    ASSERT_EQ(errorBoxes.size(), 1u);
    EXPECT_EQ(errorBoxes[0].title, application->Title());
    EXPECT_EQ(errorBoxes[0].text, L"'12a' は整数ではありません.");
    EXPECT_EQ(errorBoxes[0].flags, UINT{MB_OK | MB_ICONSTOP});
    EXPECT_EQ(errorBoxes[0].owner, form->Handle());
    EXPECT_TRUE(boxes.seen.empty()) << "no notice, though payment 1 is in the millions";

    EXPECT_EQ(Text(form->Edit7), edit7Written ? L" 2,000,000z" : L"old7");
    EXPECT_EQ(Text(form->Edit8), L"old8");
    EXPECT_EQ(Text(Edit(field)), L"12a");
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetFocus(), form->Edit3);
}

INSTANTIATE_TEST_SUITE_P(TForm1Test, ConversionError,
                         testing::Values(std::pair{1, false}, std::pair{4, false},
                                         std::pair{9, false}, std::pair{6, false},
                                         std::pair{2, true}, std::pair{3, true},
                                         std::pair{5, true}),
                         [](const auto &info) {
                             return "Edit" + std::to_string(info.param.first);
                         });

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

struct NoticeCase
{
    const char *name;
    std::vector<std::wstring> inputs; // Edit1..Edit6, Edit9
    Zeny payment1;
};

class Notice : public FormFixture, public testing::WithParamInterface<NoticeCase>
{};

TEST_P(Notice, ShownForLargePayment1Only)
{
    SetInputs(GetParam().inputs);
    SetFocus(form->Edit2);
    ModalBoxes boxes;
    Click(form->Button1);

    const std::wstring expected = Widen(ComposeLargeLossNotice(GetParam().payment1));
    if (expected.empty()) {
        EXPECT_TRUE(boxes.seen.empty());
        return;
    }
    ASSERT_EQ(boxes.seen.size(), 1u);
    const ModalBoxes::Box &box = boxes.seen[0];
    EXPECT_EQ(box.windowClass, L"TMessageBox");
    EXPECT_EQ(box.title, application->Title());
    EXPECT_EQ(box.copied, expected);
    EXPECT_EQ(box.text, expected);
    EXPECT_FALSE(box.hasIcon);
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(box.othersDisabled);

    // The button centred beneath the text, the box centred on the screen.
    const int buttonCentre = (box.button.left + box.button.right) / 2;
    EXPECT_LE(std::abs(buttonCentre - (box.client.left + box.client.right) / 2), 1);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_LE(std::abs(box.window.left + box.window.right - screenWidth), 1);
    EXPECT_LE(std::abs(box.window.top + box.window.bottom - screenHeight), 1);
    EXPECT_FALSE(GetWindowLongW(form->Handle(), GWL_STYLE) & WS_DISABLED);
    EXPECT_EQ(GetFocus(), form->Edit2);
}

INSTANTIATE_TEST_SUITE_P(
    TForm1Test, Notice,
    testing::Values(
        NoticeCase{"NoneAt100000", {L"100000", L"0", L"0", L"0", L"0", L"0", L"1000"}, 100000},
        NoticeCase{"Thousands", {L"100001", L"0", L"0", L"0", L"0", L"0", L"1000"}, 100001},
        NoticeCase{"Millions", {L"0", L"0", L"0", L"0", L"0", L"1000000", L"1000"}, 1000000},
        NoticeCase{"Reversed", {L"10000", L"0", L"0", L"20000", L"0", L"0", L"1000"}, -10000},
        NoticeCase{"LargePayment2Only", {L"0", L"90000000", L"0", L"0", L"0", L"0", L"1000"}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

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

TEST_F(TForm1Test, TabSequenceSelectsTheTextOfEachField)
{
    const HWND sequence[] = {form->Edit1, form->Edit2,   form->Edit3,   form->Edit4,
                             form->Edit5, form->Edit6,   form->Edit9,   form->Edit7,
                             form->Edit8, form->Button1, form->Button2, form->Edit1};
    SetWindowTextW(form->Edit7, L" 1,000z");
    ASSERT_EQ(GetFocus(), form->Edit1);
    for (std::size_t i = 1; i < std::size(sequence); ++i) {
        Press(VK_TAB);
        ASSERT_EQ(GetFocus(), sequence[i]) << "step " << i;
        if (ClassOf(sequence[i]) == L"Edit") {
            DWORD start = 1, end = 0;
            SendMessageW(sequence[i], EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, Text(sequence[i]).size());
        }
    }
    Press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), form->Button2);
    Press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), form->Button1);
}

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

// A field is one line: of a pasted text only its first line goes in, as on
// Linux. The system's edit box does this itself.
TEST_F(TForm1Test, PasteKeepsTheFirstLine)
{
    auto paste = [&](HWND edit, const wchar_t *text) {
        ASSERT_TRUE(OpenClipboard(form->Handle()));
        EmptyClipboard();
        const std::size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(GlobalLock(data), text, bytes);
        GlobalUnlock(data);
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
        SetFocus(edit);
        SendMessageW(edit, WM_PASTE, 0, 0);
    };
    const std::pair<const wchar_t *, const wchar_t *> cases[] = {
        // pasted, then the field that held "AB" with the caret between A and B
        // (a lone CR, as old Macs ended lines, Wine's edit box keeps)
        {L"12345\n", L"A12345B"}, {L"5\r\n", L"A5B"}, {L"1\n2", L"A1B"},
        {L"7\n8\n9\n", L"A7B"},   {L"\n6", L"AB"},    {L"1\t2", L"A1\t2B"},
        {L"-0x10", L"A-0x10B"},
    };
    for (const auto &[pasted, expected] : cases) {
        SCOPED_TRACE(Narrow(pasted));
        SetWindowTextW(form->Edit1, L"AB");
        SendMessageW(form->Edit1, EM_SETSEL, 1, 1);
        paste(form->Edit1, pasted);
        EXPECT_EQ(Text(form->Edit1), expected);
    }

    // A value copied from a spreadsheet cell, line break and all, is the
    // number it shows.
    SetWindowTextW(form->Edit1, L"");
    paste(form->Edit1, L"12345\r\n");
    Click(form->Button1);
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_EQ(Text(form->Edit7), L" 12,345z");
}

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

// Enter presses only the focused button, and only when pressed alone; Esc
// runs nothing anywhere.
TEST_F(TForm1Test, EnterAndEscape)
{
    ModalBoxes boxes;
    for (HWND field : {form->Edit1, form->Edit4, form->Edit9, form->Edit7}) {
        SetFocus(field);
        Press(VK_RETURN);
        Press(VK_ESCAPE);
        EXPECT_EQ(Text(form->Edit7), L"") << "Enter in a field runs nothing";
    }
    SetFocus(form->Button1);
    Press(VK_ESCAPE);
    Press(VK_RETURN, true);
    Press(VK_RETURN, false, true);
    EXPECT_EQ(Text(form->Edit7), L"");
    Press(VK_RETURN);
    EXPECT_EQ(Text(form->Edit7), L" 0z") << "Enter on 計算 calculates";

    SetWindowTextW(form->Edit1, L"5");
    SetFocus(form->Button2);
    Press(VK_ESCAPE);
    EXPECT_EQ(Text(form->Edit1), L"5");
    Press(VK_RETURN);
    EXPECT_EQ(Text(form->Edit1), L"0") << "Enter on Clear clears";
    EXPECT_EQ(Text(form->Edit7), L"");
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_TRUE(IsWindow(form->Handle()));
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
