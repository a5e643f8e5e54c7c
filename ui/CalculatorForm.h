#pragma once

#include "Payment.h"
#include "SettlementFields.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The calculator window's behaviour, the same in every program: its start
// values, the Calculate and Clear commands, and what a screen reader is told.
// A program's window supplies only what its toolkit must do (FormView); the
// layout, captions and accessible names come from TForm1.ui.

// The nine edit boxes, by their names in TForm1.ui.
enum class Field
{
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit8,
    Edit9
};

enum class FieldRole
{
    Score,   // Edit1..Edit4: final scores of the 1st..4th placed players, in points
    SideBet, // Edit6 (4th pays 1st) and Edit5 (3rd pays 2nd), in Zeny
    Rate,    // Edit9: Zeny per 1000 points
    Payment  // Edit7 (4th pays 1st) and Edit8 (3rd pays 2nd), written by Calculate
};

struct FieldInfo
{
    Field field;
    std::string_view name; // "Edit1", as in TForm1.ui
    FieldRole role;
};

// The nine fields in the order of their names.
inline constexpr std::array<FieldInfo, 9> kFields = {{
    {Field::Edit1, "Edit1", FieldRole::Score},
    {Field::Edit2, "Edit2", FieldRole::Score},
    {Field::Edit3, "Edit3", FieldRole::Score},
    {Field::Edit4, "Edit4", FieldRole::Score},
    {Field::Edit5, "Edit5", FieldRole::SideBet},
    {Field::Edit6, "Edit6", FieldRole::SideBet},
    {Field::Edit7, "Edit7", FieldRole::Payment},
    {Field::Edit8, "Edit8", FieldRole::Payment},
    {Field::Edit9, "Edit9", FieldRole::Rate},
}};

inline constexpr const FieldInfo &Info(Field field)
{
    return kFields[static_cast<std::size_t>(field)];
}

// The field of that name; none for any other name.
std::optional<Field> FieldNamed(std::string_view name);

// What the window's commands need of a toolkit. Texts are UTF-8.
class FormView
{
public:
    virtual ~FormView() = default;

    virtual std::string Text(Field field) = 0;
    // Replaces the field's whole text; it shows at once.
    virtual void SetText(Field field, const std::string &text) = 0;
    // Shows a large-loss notice in the notice box and returns once it is closed.
    virtual void ShowNotice(const std::string &notice) = 0;
    // Tells a screen reader the text without moving the focus. A toolkit that
    // has no means for it does nothing.
    virtual void Announce(const std::string &text) = 0;
    // Tells a screen reader the text once the error box that the command is
    // about to raise has closed and the window is active again: said at once,
    // the box's own text would cut it off.
    virtual void AnnounceAfterErrorBox(const std::string &text) { Announce(text); }
};

// The commands of the calculator window over one view.
class CalculatorForm
{
public:
    explicit CalculatorForm(FormView &view) : view_(view) {}

    // Start values: "0" in the scores and side bets, the payments empty, a
    // rate of "1000".
    void FormCreate();

    // Calculate: settles the game from the fields, shows the large-loss notice
    // when one is due, then announces both payments (after the notice, so that
    // a screen reader reads them once the box is gone). A text that is not an
    // integer throws EConvertError from the field where it stands; the fields
    // keep what was written before it, and no notice is shown. A payment
    // written before the error is announced after the error box. The error is
    // for the application's error report.
    void Button1Click();

    // Clear: "0" in the four scores, both payments emptied; side bets and rate
    // stay. Then announces what it did.
    void Button2Click();

    // What a screen reader is told after Calculate, from the payment texts.
    static std::string PaymentsAnnouncement(std::string_view edit7, std::string_view edit8);
    // What a screen reader is told after a Calculate that wrote only Edit7.
    static std::string Edit7Announcement(std::string_view edit7);
    // What a screen reader is told after Clear.
    static const std::string kClearAnnouncement;

private:
    FormView &view_;
};
