/*
 * Tests CalculatorForm through FakeView, a FormView that keeps field texts in a map and logs
 * reads, writes, notices and announcements in order. A parameterised test runs each case of
 * behaviour.tsv. It calls FormCreate, types the case's inputs, sets both payments to
 * kPreviousPayment and calls Button1Click; any exception becomes the error box text through
 * MessageOf and ErrorReportText. The other tests fix the start and cleared texts and the order of
 * the notice and the announcements. They also check where the announcement goes after an error box
 * and the lookup of fields by name.
 */
#include "CalculatorForm.h"
#include "CaseTables.h"
#include "EConvertError.h"
#include "ErrorReport.h"
#include "MessageBoxRule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A window without a toolkit: the fields' texts, the notices shown and the
// announcements made, and every field read or written in order.
class FakeView : public FormView
{
public:
    // Read with operator[], so a field never set reads as empty and gains an entry.
    std::map<Field, std::string> texts;
    // Announcements made after an error box are kept apart from the others, so a test can tell
    // which path made them.
    std::vector<std::string> notices, announcements, afterErrorBox, log;

    std::string Text(Field field) override
    {
        log.push_back("read " + std::string(Info(field).name));
        return texts[field];
    }
    void SetText(Field field, const std::string &text) override
    {
        log.push_back("write " + std::string(Info(field).name));
        texts[field] = text;
    }
    void ShowNotice(const std::string &notice) override
    {
        log.push_back("notice");
        notices.push_back(notice);
    }
    void Announce(const std::string &text) override
    {
        log.push_back("announce");
        announcements.push_back(text);
    }
    void AnnounceAfterErrorBox(const std::string &text) override
    {
        log.push_back("announce after error box");
        afterErrorBox.push_back(text);
    }
};

class BehaviourTable : public ::testing::TestWithParam<BehaviourCase>
{};

TEST_P(BehaviourTable, CalculateShowsWhatTheTableSays)
{
    const BehaviourCase &c = GetParam();
    FakeView view;
    CalculatorForm form(view);
    form.FormCreate();
    for (std::size_t i = 0; i < kCaseInputs.size(); ++i)
        view.texts[kCaseInputs[i]] = c.inputs[i];
    // A payment field the settlement never writes still shows kPreviousPayment afterwards, and
    // that is how the check below tells whether Edit7 was written.
    view.texts[Field::Edit7] = view.texts[Field::Edit8] = kPreviousPayment;

    std::string error;
    try {
        form.Button1Click();
    } catch (const std::exception &e) {
        // Empty when nothing was thrown, which matches a case whose error column is empty.
        error = ErrorReportText(MessageOf(e).text);
    }
    EXPECT_EQ(view.texts[Field::Edit7], c.edit7);
    EXPECT_EQ(view.texts[Field::Edit8], c.edit8);
    EXPECT_EQ(error, c.error);
    // Only the ">>" line of the first notice is compared; the next check allows at most one
    // notice.
    EXPECT_EQ(view.notices.empty() ? std::string() : FigureLine(view.notices.front()),
              c.figureLine);
    EXPECT_LE(view.notices.size(), 1u);
    // A finished command is announced once. One stopped by an error is
    // announced after the error box, and only if it had written Edit7.
    const bool wroteEdit7 = c.edit7 != kPreviousPayment;
    EXPECT_EQ(view.announcements.size(), c.error.empty() ? 1u : 0u);
    EXPECT_EQ(view.afterErrorBox.size(), !c.error.empty() && wroteEdit7 ? 1u : 0u);
}

// Named by index, case0, case1 and so on, since a case's own name from the table need not be a
// valid test name.
INSTANTIATE_TEST_SUITE_P(Cases, BehaviourTable, ::testing::ValuesIn(LoadBehaviourCases()),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(CalculatorForm, StartValuesAndClear)
{
    FakeView view;
    CalculatorForm form(view);
    // Each field starts out holding its own name, so every value in `start` must have been written
    // by FormCreate, Edit7 and Edit8 included.
    for (const FieldInfo &info : kFields)
        view.texts[info.field] = std::string(info.name);
    form.FormCreate();
    const std::map<Field, std::string> start = {
        {Field::Edit1, "0"}, {Field::Edit2, "0"}, {Field::Edit3, "0"},
        {Field::Edit4, "0"}, {Field::Edit5, "0"}, {Field::Edit6, "0"},
        {Field::Edit7, ""},  {Field::Edit8, ""},  {Field::Edit9, "1000"}};
    EXPECT_EQ(view.texts, start);

    // Clear leaves the side bets and the rate as the user set them.
    for (auto &[field, text] : view.texts)
        text = "7";
    form.Button2Click();
    const std::map<Field, std::string> cleared = {
        {Field::Edit1, "0"}, {Field::Edit2, "0"}, {Field::Edit3, "0"},
        {Field::Edit4, "0"}, {Field::Edit5, "7"}, {Field::Edit6, "7"},
        {Field::Edit7, ""},  {Field::Edit8, ""},  {Field::Edit9, "7"}};
    EXPECT_EQ(view.texts, cleared);
    EXPECT_EQ(view.announcements,
              std::vector<std::string>{"クリア: 点数を0に、支払いを空にしました"});
}

TEST(CalculatorForm, AnErrorAfterEdit7AnnouncesEdit7AfterTheErrorBox)
{
    FakeView view;
    CalculatorForm form(view);
    form.FormCreate();
    view.texts[Field::Edit1] = "31000";
    // Edit3 is read only after Edit7 is written, so the error comes with Edit7 already showing
    // 31,000z and Edit8 unwritten.
    view.texts[Field::Edit3] = "2x";
    // Clears FormCreate's writes, so that the last entry is the last thing Button1Click did.
    view.log.clear();
    EXPECT_THROW(form.Button1Click(), std::exception);
    // Announced last, once the settlement has stopped: the error box comes next.
    EXPECT_EQ(view.log.back(), "announce after error box");
    EXPECT_EQ(view.afterErrorBox, std::vector<std::string>{"支払い: ４位から１位へ 31,000z"});
    EXPECT_TRUE(view.announcements.empty());
}

TEST(CalculatorForm, CalculateNeverReadsThePaymentsAndAnnouncesAfterTheNotice)
{
    FakeView view;
    CalculatorForm form(view);
    form.FormCreate();
    // Large enough to need two separators in the announced amount, while the other fields keep
    // their start zeros, so Edit8 comes out as 0z.
    view.texts[Field::Edit1] = "2000000";
    view.log.clear();
    form.Button1Click();
    const std::vector<std::string> order = {
        "read Edit1", "read Edit4", "read Edit9", "read Edit6",  "write Edit7", "read Edit2",
        "read Edit3", "read Edit9", "read Edit5", "write Edit8", "notice",      "announce"};
    // Neither payment is ever read, and the single notice comes before the single announcement.
    EXPECT_EQ(view.log, order);
    EXPECT_EQ(view.announcements.at(0), "支払い: ４位から１位へ 2,000,000z、３位から２位へ 0z");
}

TEST(CalculatorForm, FieldsByName)
{
    for (const FieldInfo &info : kFields) {
        EXPECT_EQ(FieldNamed(info.name), info.field);
        // Comparing addresses shows that Info returns the entry of kFields itself.
        EXPECT_EQ(&Info(info.field), &info);
    }
    // Unknown names give no field: a near miss like Edit10 as well as the name of a component that
    // is not an edit field.
    EXPECT_FALSE(FieldNamed("Edit10"));
    EXPECT_FALSE(FieldNamed("Label1"));
}

} // namespace
