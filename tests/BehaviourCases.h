#pragma once

#include "CalculatorForm.h"

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// One case of tests/cases/behaviour.tsv: what is typed into the seven input
// fields and what the window shows after 計算. The format is described at the
// top of that file.
struct BehaviourCase
{
    std::string name;
    std::array<std::string, 7> inputs; // Edit1 Edit2 Edit3 Edit4 Edit5 Edit6 Edit9
    std::string edit7, edit8;
    std::string error;      // the error box's text; empty: no error box
    std::string figureLine; // the notice's line beginning with ">>"; empty: no notice
};

// How a failing test names the case.
inline void PrintTo(const BehaviourCase &c, std::ostream *out)
{
    *out << '"' << c.name << '"';
}

// The input fields in the order of the table's columns.
inline constexpr std::array<Field, 7> kCaseInputs = {Field::Edit1, Field::Edit2, Field::Edit3,
                                                     Field::Edit4, Field::Edit5, Field::Edit6,
                                                     Field::Edit9};

// What each case writes into both payment fields before 計算.
inline constexpr const char *kPreviousPayment = "previous";

inline std::string UnescapeCaseColumn(const std::string &column)
{
    std::string text;
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (column[i] == '\\' && i + 1 < column.size()) {
            ++i;
            text += column[i] == 't' ? '\t' : column[i];
        } else {
            text += column[i];
        }
    }
    return text;
}

inline std::vector<BehaviourCase> ParseBehaviourCases(std::istream &in)
{
    std::vector<BehaviourCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> columns;
        std::istringstream fields(line);
        for (std::string column; std::getline(fields, column, '\t');)
            columns.push_back(UnescapeCaseColumn(column));
        if (columns.size() < 9 || columns.size() > 12)
            throw std::runtime_error("behaviour case with " + std::to_string(columns.size()) +
                                     " columns: " + line);
        columns.resize(12);
        BehaviourCase c;
        c.name = columns[0];
        for (std::size_t i = 0; i < 7; ++i)
            c.inputs[i] = columns[1 + i];
        c.edit7 = columns[8];
        c.edit8 = columns[9];
        c.error = columns[10];
        c.figureLine = columns[11];
        cases.push_back(std::move(c));
    }
    return cases;
}

inline std::vector<BehaviourCase> LoadBehaviourCases(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return ParseBehaviourCases(in);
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
