#pragma once

#include "CalculatorForm.h"
#include "Payment.h"

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The tables of cases of the calculator window's rules, tests/cases/*.tsv,
// which every program's window runs through its toolkit. The format is
// described at the top of each table.

// The folder of the tables, RILO_CASES, and a table in it.
inline std::string CaseFile(const char *table)
{
    return std::string(RILO_CASES) + "/" + table;
}

// One column as the table writes it: "\t", "\r" and "\n" stand for a TAB, a
// CR and an LF, "\\" for one backslash; every other character stands for
// itself.
inline std::string UnescapeCaseColumn(const std::string &column)
{
    std::string text;
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (column[i] == '\\' && i + 1 < column.size()) {
            const char c = column[++i];
            text += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        } else {
            text += column[i];
        }
    }
    return text;
}

// The cases of a table: every line that is neither empty nor begins with "#",
// its columns separated by one TAB. A case has `required` to `columns`
// columns, those missing at the end empty; any other number refuses the
// table.
inline std::vector<std::vector<std::string>> ParseCaseTable(std::istream &in, std::size_t required,
                                                            std::size_t columns)
{
    std::vector<std::vector<std::string>> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> row;
        std::istringstream fields(line);
        for (std::string column; std::getline(fields, column, '\t');)
            row.push_back(UnescapeCaseColumn(column));
        if (!line.empty() && line.back() == '\t')
            row.emplace_back();
        if (row.size() < required || row.size() > columns)
            throw std::runtime_error("case with " + std::to_string(row.size()) + " columns, not " +
                                     std::to_string(required) + " to " + std::to_string(columns) +
                                     ": " + line);
        row.resize(columns);
        cases.push_back(std::move(row));
    }
    return cases;
}

inline std::vector<std::vector<std::string>> ReadCaseTable(const char *table, std::size_t required,
                                                           std::size_t columns)
{
    const std::string path = CaseFile(table);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return ParseCaseTable(in, required, columns);
}

// behaviour.tsv: what is typed into the seven input fields and what the
// window shows after 計算.
struct BehaviourCase
{
    std::string name;
    std::array<std::string, 7> inputs; // Edit1 Edit2 Edit3 Edit4 Edit5 Edit6 Edit9
    std::string edit7, edit8;
    std::string error;      // the error box's text; empty: no error box
    std::string figureLine; // the notice's line beginning with ">>"; empty: no notice
};

// The input fields in the order of the table's columns.
inline constexpr std::array<Field, 7> kCaseInputs = {Field::Edit1, Field::Edit2, Field::Edit3,
                                                     Field::Edit4, Field::Edit5, Field::Edit6,
                                                     Field::Edit9};

// What each case writes into both payment fields before 計算.
inline constexpr const char *kPreviousPayment = "previous";

inline std::vector<BehaviourCase> LoadBehaviourCases()
{
    std::vector<BehaviourCase> cases;
    for (const auto &row : ReadCaseTable("behaviour.tsv", 9, 12)) {
        BehaviourCase c;
        c.name = row[0];
        for (std::size_t i = 0; i < 7; ++i)
            c.inputs[i] = row[1 + i];
        c.edit7 = row[8];
        c.edit8 = row[9];
        c.error = row[10];
        c.figureLine = row[11];
        cases.push_back(std::move(c));
    }
    return cases;
}

// The line of a notice that begins with ">>"; empty when there is none.
inline std::string FigureLine(const std::string &notice)
{
    std::istringstream lines(notice);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(">>", 0) == 0)
            return line;
    }
    return {};
}

// The amount a payment text shows: " 1,000,000z" is 1000000, " -10,000z"
// is -10000.
inline Zeny PaymentOf(std::string_view paymentText)
{
    Zeny payment = 0;
    for (char c : paymentText)
        if (c >= '0' && c <= '9')
            payment = payment * 10 + Zeny(c - '0');
    return paymentText.find('-') == std::string_view::npos ? payment : -payment;
}

// A field's text with the caret in it, written "A|B" in a table.
struct CaretText
{
    std::string before, after; // the text before and after the caret

    static CaretText Of(const std::string &column)
    {
        const std::size_t caret = column.find('|');
        if (caret == std::string::npos || column.find('|', caret + 1) != std::string::npos)
            throw std::runtime_error("no one caret in " + column);
        return {column.substr(0, caret), column.substr(caret + 1)};
    }
};

// pastes.tsv: a text pasted into a field and what the field then holds.
struct PasteCase
{
    std::string name;
    CaretText field; // before the paste
    std::string pasted;
    CaretText result;   // after it
    std::string except; // the programs whose own edit box does otherwise
};

inline std::vector<PasteCase> LoadPasteCases()
{
    std::vector<PasteCase> cases;
    for (const auto &row : ReadCaseTable("pastes.tsv", 4, 5))
        cases.push_back({row[0], CaretText::Of(row[1]), row[2], CaretText::Of(row[3]), row[4]});
    return cases;
}

// Whether a case applies to the program of that name ("qt", "win32").
inline bool AppliesTo(const PasteCase &c, std::string_view program)
{
    std::istringstream names(c.except);
    for (std::string name; names >> name;)
        if (name == program)
            return false;
    return true;
}

// keys.tsv: a key pressed where the focus is, and what it does.
struct KeyCase
{
    enum class Key
    {
        Enter,
        Esc,
        Tab
    };
    enum class Runs
    {
        Nothing,
        Calculate,
        Clear
    };

    std::string name;
    std::string focus; // the component that has the focus
    Key key;
    bool keypad = false, shift = false, ctrl = false, alt = false;
    Runs runs = Runs::Nothing;
    std::string focusAfter; // the component that has the focus afterwards
};

inline std::vector<KeyCase> LoadKeyCases()
{
    std::vector<KeyCase> cases;
    for (const auto &row : ReadCaseTable("keys.tsv", 5, 5)) {
        KeyCase c;
        c.name = row[0];
        c.focus = row[1];
        std::string key = row[2];
        for (std::size_t plus; (plus = key.find('+')) != std::string::npos;) {
            const std::string modifier = key.substr(0, plus);
            key.erase(0, plus + 1);
            if (modifier == "Shift")
                c.shift = true;
            else if (modifier == "Ctrl")
                c.ctrl = true;
            else if (modifier == "Alt")
                c.alt = true;
            else
                throw std::runtime_error("no modifier " + modifier + " in " + row[2]);
        }
        if (key.rfind("keypad ", 0) == 0) {
            c.keypad = true;
            key.erase(0, 7);
        }
        if (key == "Enter")
            c.key = KeyCase::Key::Enter;
        else if (key == "Esc")
            c.key = KeyCase::Key::Esc;
        else if (key == "Tab")
            c.key = KeyCase::Key::Tab;
        else
            throw std::runtime_error("no key " + row[2]);
        if (row[3] == "Calculate")
            c.runs = KeyCase::Runs::Calculate;
        else if (row[3] == "Clear")
            c.runs = KeyCase::Runs::Clear;
        else if (!row[3].empty())
            throw std::runtime_error("no command " + row[3]);
        c.focusAfter = row[4];
        cases.push_back(std::move(c));
    }
    return cases;
}

// What each key case types into the window before the key: a score in Edit1
// and a text in Edit7, and what they hold after the command the key runs.
inline constexpr const char *kKeyEdit1 = "5000";
inline constexpr const char *kKeyEdit7 = "old";
inline std::string Edit1After(const KeyCase &c)
{
    return c.runs == KeyCase::Runs::Clear ? "0" : kKeyEdit1;
}
inline std::string Edit7After(const KeyCase &c)
{
    return c.runs == KeyCase::Runs::Calculate ? " 5,000z"
           : c.runs == KeyCase::Runs::Clear   ? ""
                                              : kKeyEdit7;
}

// How a failing test names a case.
inline void PrintTo(const BehaviourCase &c, std::ostream *out)
{
    *out << '"' << c.name << '"';
}
inline void PrintTo(const PasteCase &c, std::ostream *out)
{
    *out << '"' << c.name << '"';
}
inline void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << '"' << c.name << '"';
}
