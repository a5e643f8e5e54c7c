#pragma once

#include <string>
#include <string_view>

// The fields the settlement reads, by their names in the calculator window.
enum class InputField
{
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit9
};

// The two payment fields the settlement writes.
enum class OutputField
{
    Edit7,
    Edit8
};

// A field's name in the calculator window: "Edit1".
constexpr std::string_view Name(InputField field)
{
    constexpr std::string_view names[] = {"Edit1", "Edit2", "Edit3", "Edit4",
                                          "Edit5", "Edit6", "Edit9"};
    return names[static_cast<int>(field)];
}

constexpr std::string_view Name(OutputField field)
{
    return field == OutputField::Edit7 ? "Edit7" : "Edit8";
}

// What the settlement needs of the window: read an input field's text and
// replace an output field's text. Texts are UTF-8.
class SettlementFields
{
public:
    virtual ~SettlementFields() = default;

    virtual std::string ReadText(InputField field) = 0;
    virtual void WriteText(OutputField field, const std::string &text) = 0;
};
