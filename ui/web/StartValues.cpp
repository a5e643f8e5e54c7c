// Writes the window's start values into the file it is given, a field a line:
// its name, a tab, its text (UTF-8). The page is made with them, so that the
// window shows them in its first paint, before the program has arrived; the
// program then finds them in place.
//
// Built for Node.js with the web program's own compiler, and run during the
// build.

#include "CalculatorForm.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

class StartValues final : public FormView
{
public:
    explicit StartValues(std::FILE *out) : out_(out) {}

private:
    std::string Text(Field) override { return {}; }
    void SetText(Field field, const std::string &text) override
    {
        std::fprintf(out_, "%.*s\t%s\n", static_cast<int>(Info(field).name.size()),
                     Info(field).name.data(), text.c_str());
    }
    void ShowNotice(const std::string &) override {}
    void Announce(const std::string &) override {}

    std::FILE *out_;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: StartValues OUT\n");
        return 2;
    }
    try {
        std::FILE *out = std::fopen(argv[1], "w");
        if (!out) {
            std::perror(argv[1]);
            return 1;
        }
        StartValues view(out);
        CalculatorForm(view).FormCreate();
        return std::fclose(out) == 0 ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "StartValues: %s\n", error.what());
        return 1;
    }
}
