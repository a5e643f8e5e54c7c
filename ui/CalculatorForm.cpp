#include "CalculatorForm.h"

#include "CalcSettlement.h"
#include "LargeLossNotice.h"

namespace {

// The settlement reads and writes the window's fields through the view.
class ViewFields : public SettlementFields
{
public:
    explicit ViewFields(FormView &view) : view_(view) {}

    // The core and the window name the fields alike.
    std::string ReadText(InputField field) override { return view_.Text(*FieldNamed(Name(field))); }
    void WriteText(OutputField field, const std::string &text) override
    {
        view_.SetText(*FieldNamed(Name(field)), text);
        (field == OutputField::Edit7 ? edit7_ : edit8_) = text;
    }

    // The payment texts as written, none where the settlement stopped before
    // it: the command never reads the payment fields.
    std::optional<std::string> edit7_, edit8_;

private:
    FormView &view_;
};

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::optional<Field> FieldNamed(std::string_view name)
{
    for (const FieldInfo &info : kFields)
        if (info.name == name)
            return info.field;
    return std::nullopt;
}

void CalculatorForm::FormCreate()
{
    for (Field field :
         {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit4, Field::Edit5, Field::Edit6})
        view_.SetText(field, "0");
    view_.SetText(Field::Edit7, "");
    view_.SetText(Field::Edit8, "");
    view_.SetText(Field::Edit9, "1000");
}

void CalculatorForm::Button1Click()
{
    ViewFields fields(view_);
    Zeny payment = 0;
    try {
        payment = CalcSettlement(fields);
    } catch (...) {
        // The error box tells of the error, not that Edit7 has changed.
        if (fields.edit7_)
            view_.AnnounceAfterErrorBox(Edit7Announcement(*fields.edit7_));
        throw;
    }
    const std::string notice = ComposeLargeLossNotice(payment);
    if (!notice.empty())
        view_.ShowNotice(notice);
    // The payments land in fields that do not have the focus, where a screen
    // reader would not read them.
    view_.Announce(PaymentsAnnouncement(*fields.edit7_, *fields.edit8_));
}

void CalculatorForm::Button2Click()
{
    for (Field field : {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit4})
        view_.SetText(field, "0");
    view_.SetText(Field::Edit7, "");
    view_.SetText(Field::Edit8, "");
    // Six fields change, none of them the focused one.
    view_.Announce(kClearAnnouncement);
}

const std::string CalculatorForm::kClearAnnouncement = "クリア: 点数を0に、支払いを空にしました";

std::string CalculatorForm::Edit7Announcement(std::string_view edit7)
{
    std::string text = "支払い: ４位から１位へ ";
    text += Trimmed(edit7);
    return text;
}

std::string CalculatorForm::PaymentsAnnouncement(std::string_view edit7, std::string_view edit8)
{
    std::string text = Edit7Announcement(edit7);
    text += "、３位から２位へ ";
    text += Trimmed(edit8);
    return text;
}
