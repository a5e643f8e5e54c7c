/*
 * Tests CalcSettlement against FakeFields, a map-backed SettlementFields that logs every read and
 * write in order. With the start texts the settlement writes " 40,500z" to Edit7 and " 20,300z" to
 * Edit8 and returns the Edit7 amount as a number. The tests fix the exact order of reads and
 * writes, how amounts are formatted, and that a text that is not an integer stops the settlement
 * at that read with an EConvertError quoting the text as read. Fields not yet written keep their
 * old texts.
 */
#include "CalcSettlement.h"
#include "EConvertError.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A window without a window: field texts in a map, and a log of every read
// and write in the order they happen.
class FakeFields : public SettlementFields
{
public:
    // Start texts that each test changes only where it needs to.
    std::map<InputField, std::string> inputs = {
        {InputField::Edit1, "45000"}, {InputField::Edit2, "35000"}, {InputField::Edit3, "15000"},
        {InputField::Edit4, "5000"},  {InputField::Edit5, "300"},   {InputField::Edit6, "500"},
        {InputField::Edit9, "1000"}};
    // Non-amount texts, so a test can tell a payment left unwritten from one that was written.
    std::map<OutputField, std::string> outputs = {{OutputField::Edit7, "old7"},
                                                  {OutputField::Edit8, "old8"}};
    std::vector<std::string> log;

    std::string ReadText(InputField field) override
    {
        log.push_back("read " + std::string(Name(field)));
        // at() rather than operator[], so a read never adds an entry to the map.
        return inputs.at(field);
    }
    void WriteText(OutputField field, const std::string &text) override
    {
        log.push_back("write " + std::string(Name(field)));
        outputs[field] = text;
    }
};

// Edit7 is computed from Edit1, Edit4, Edit9 and Edit6 and written before any input of Edit8 is
// read; Edit9 is read once for each payment.
const std::vector<std::string> kFullOrder = {
    "read Edit1", "read Edit4", "read Edit9", "read Edit6", "write Edit7",
    "read Edit2", "read Edit3", "read Edit9", "read Edit5", "write Edit8"};

TEST(CalcSettlement, ReadsConvertsAndWritesInOrder)
{
    FakeFields fields;
    EXPECT_EQ(CalcSettlement(fields), 40500);
    EXPECT_EQ(fields.log, kFullOrder);
    EXPECT_EQ(fields.outputs[OutputField::Edit7], " 40,500z");
    EXPECT_EQ(fields.outputs[OutputField::Edit8], " 20,300z");
}

TEST(CalcSettlement, StartValuesGiveZeroTwice)
{
    FakeFields fields;
    for (auto &[field, text] : fields.inputs)
        text = field == InputField::Edit9 ? "1000" : "0";
    EXPECT_EQ(CalcSettlement(fields), 0);
    EXPECT_EQ(fields.outputs[OutputField::Edit7], " 0z");
    EXPECT_EQ(fields.outputs[OutputField::Edit8], " 0z");
}

TEST(CalcSettlement, ReturnsTheAmountNotItsText)
{
    FakeFields fields;
    fields.inputs[InputField::Edit1] = "10000";
    fields.inputs[InputField::Edit4] = "20000";
    fields.inputs[InputField::Edit6] = "0";
    EXPECT_EQ(CalcSettlement(fields), -10000);
    EXPECT_EQ(fields.outputs[OutputField::Edit7], " -10,000z");
}

struct BadField
{
    InputField field;
    // The failing read's position in kFullOrder: Edit9 is the third entry, so 3; Edit2 is the
    // sixth, after "write Edit7", so 6 with edit7Written true.
    std::size_t logLength; // entries logged before the error, the failing read included
    bool edit7Written;
};

class CalcSettlementBadField : public testing::TestWithParam<BadField>
{};

TEST_P(CalcSettlementBadField, StopsAtTheFirstBadText)
{
    const BadField &b = GetParam();
    FakeFields fields;
    // The spaces are kept in the expected message, so the error quotes the text untrimmed.
    fields.inputs[b.field] = " 12a ";
    try {
        CalcSettlement(fields);
        FAIL() << "no conversion error";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), "' 12a ' は整数ではありません");
    }
    EXPECT_EQ(fields.log,
              std::vector<std::string>(kFullOrder.begin(), kFullOrder.begin() + b.logLength));
    EXPECT_EQ(fields.outputs[OutputField::Edit7], b.edit7Written ? " 40,500z" : "old7");
    // Writing Edit8 is the last step, so every bad field leaves it at "old8".
    EXPECT_EQ(fields.outputs[OutputField::Edit8], "old8");
}

INSTANTIATE_TEST_SUITE_P(
    EachInput, CalcSettlementBadField,
    testing::Values(BadField{InputField::Edit1, 1, false}, BadField{InputField::Edit4, 2, false},
                    BadField{InputField::Edit9, 3, false}, BadField{InputField::Edit6, 4, false},
                    BadField{InputField::Edit2, 6, true}, BadField{InputField::Edit3, 7, true},
                    BadField{InputField::Edit5, 9, true}));

TEST(CalcSettlement, EmptyFieldQuotesNothing)
{
    FakeFields fields;
    fields.inputs[InputField::Edit3] = "";
    EXPECT_THROW(
        {
            try {
                CalcSettlement(fields);
            } catch (const EConvertError &error) {
                EXPECT_EQ(error.Message(), "'' は整数ではありません");
                // Rethrown so that EXPECT_THROW still sees the EConvertError once the message has
                // been checked.
                throw;
            }
        },
        EConvertError);
}

} // namespace
