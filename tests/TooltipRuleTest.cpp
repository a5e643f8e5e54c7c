#include "TooltipRule.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

using Timer = TooltipRule::Timer;

// The rule on a screen with a clock of its own: timers elapse when the clock
// passes their time, and every show and hide is written down with the time.
class Clocked : private TooltipRule::Screen
{
public:
    // Runs the steps, separated by spaces: A or B, the pointer on one of two
    // buttons with a tooltip; "bare", on the bare window; "field", on a
    // control without one; "move", a move on the control it is on; "out",
    // off the window; "cancel", a key, click, wheel or activation change;
    // "inactive", another application active from then on; a number, that
    // many milliseconds passing. Gives the log: "A@500" for A's tooltip
    // shown at 500 ms, "-A@3000" for its hide.
    std::string Run(const std::string &steps)
    {
        std::istringstream in(steps);
        for (std::string step; in >> step;) {
            if (step == "A" || step == "B")
                rule_.PointerOn(step == "A" ? kA : kB);
            else if (step == "bare")
                rule_.PointerOn(TooltipRule::kBareWindow);
            else if (step == "field")
                rule_.PointerOn(TooltipRule::kNoTooltip);
            else if (step == "move")
                rule_.PointerMoved();
            else if (step == "out")
                rule_.PointerLeftWindow();
            else if (step == "cancel")
                rule_.Cancel();
            else if (step == "inactive")
                active_ = false;
            else
                Pass(std::stoi(step));
        }
        return log_.empty() ? log_ : log_.substr(1);
    }

    static constexpr TooltipRule::Target kA = 1, kB = 2;

private:
    void Pass(int milliseconds)
    {
        const int until = now_ + milliseconds;
        for (;;) {
            auto next = timers_.end();
            for (auto it = timers_.begin(); it != timers_.end(); ++it)
                if (it->second <= until && (next == timers_.end() || it->second < next->second))
                    next = it;
            if (next == timers_.end())
                break;
            now_ = next->second;
            const Timer timer = next->first;
            timers_.erase(next);
            rule_.Elapsed(timer);
        }
        now_ = until;
    }

    void StartTimer(Timer timer, int milliseconds) override
    {
        timers_[timer] = now_ + milliseconds;
    }
    void StopTimer(Timer timer) override { timers_.erase(timer); }
    void Show(TooltipRule::Target target) override
    {
        log_ += std::string(" ") + (target == kA ? "A" : "B") + "@" + std::to_string(now_);
    }
    void Hide(TooltipRule::Target target) override
    {
        log_ += std::string(" ") + (target == kA ? "-A" : "-B") + "@" + std::to_string(now_);
    }
    bool Active() const override { return active_; }

    TooltipRule rule_{*this};
    std::map<Timer, int> timers_; // running, with the time each elapses
    int now_ = 0;
    bool active_ = true;
    std::string log_;
};

TEST(TooltipRule, Timing)
{
    const struct
    {
        const char *what, *steps, *log;
    } cases[] = {
        {"not before the show delay", "A 499", ""},
        {"shown after the show delay, hidden after the hide delay", "A 3000", "A@500 -A@3000"},
        {"a move starts the show delay over", "A 300 move 499", ""},
        {"shown once the pointer rests", "A 300 move 300 move 500", "A@1100"},
        {"the pointer reported again on the same button", "A 300 A 200", "A@500"},
        {"not again while the pointer stays on the button", "A 3000 move 5000", "A@500 -A@3000"},
        {"moving on the button does not keep it", "A 600 move 600 move 600 move 600 move 1000",
         "A@500 -A@3000"},
        {"back onto the button after a hide", "A 3000 bare A 500", "A@500 -A@3000 A@3500"},
        {"off the button before the show delay", "A 400 bare 1000", ""},
        {"nothing on the bare window or a field", "bare move 1000 field move 1000", ""},
        {"nothing while another application is active", "inactive A 1000", ""},

        {"straight to the other button: at once", "A 500 bare B", "A@500 -A@500 B@500"},
        {"the switched tooltip has its own hide delay", "A 500 bare 100 B 2500",
         "A@500 -A@500 B@600 -B@3100"},
        {"straight, with no bare window between", "A 500 B", "A@500 -A@500 B@500"},
        {"and back again", "A 500 bare B 100 bare A", "A@500 -A@500 B@500 -B@600 A@600"},
        {"the crossing lasts less than its limit", "A 500 bare 249 B", "A@500 -A@500 B@749"},
        {"a rest on the bare window is no crossing", "A 500 bare 250 B 499", "A@500 -A@500"},
        {"after it the show delay applies", "A 500 bare 250 B 500", "A@500 -A@500 B@1250"},
        {"no switch from a timed-out tooltip", "A 3000 bare B 499", "A@500 -A@3000"},
        {"no switch through a field", "A 500 bare field B 499", "A@500 -A@500"},

        {"a cancel hides a shown tooltip", "cancel A 500 cancel 5000", "A@500 -A@500"},
        {"a cancel stops the show delay", "A 400 cancel 1000", ""},
        {"resting again after a cancel", "A 500 cancel move 500", "A@500 -A@500 A@1000"},
        {"no switch after a cancel", "A 500 cancel bare B 499", "A@500 -A@500"},
        {"a field cancels", "A 500 field 5000", "A@500 -A@500"},
        {"leaving the window cancels", "A 500 out 5000", "A@500 -A@500"},
        {"no switch after leaving the window", "A 500 out B 499", "A@500 -A@500"},
        {"back from outside after a hide", "A 3000 out A 500", "A@500 -A@3000 A@3500"},
        {"back from outside before the show delay", "A 300 out A 300 move 500", "A@1100"},
    };
    for (const auto &c : cases) {
        Clocked clocked;
        EXPECT_EQ(clocked.Run(c.steps), c.log) << c.what << ": " << c.steps;
    }
}

// Where a 100 x 20 tooltip opens on a 1000 x 800 screen, 16 below the pointer.
TEST(TooltipPlace, BelowThePointerAndOnTheScreen)
{
    const ScreenArea screen{0, 0, 1000, 800};
    const struct
    {
        const char *what;
        ScreenPoint pointer;
        ScreenArea area;
        ScreenPoint place;
    } cases[] = {
        {"just below the pointer", {300, 200}, screen, {300, 216}},
        {"at the right edge, moved left", {950, 200}, screen, {900, 216}},
        {"touching the right edge stays", {900, 200}, screen, {900, 216}},
        {"at the bottom, above the pointer", {300, 770}, screen, {300, 746}},
        {"touching the bottom stays below", {300, 764}, screen, {300, 780}},
        {"in the bottom right corner", {990, 790}, screen, {900, 766}},
        {"a second screen to the left", {-500, 100}, {-1000, 0, 0, 800}, {-500, 116}},
        {"wider than the screen: from its left", {50, 100}, {0, 0, 80, 800}, {0, 116}},
        {"higher than the room above: from its top", {300, 10}, {0, 0, 1000, 40}, {300, 0}},
    };
    for (const auto &c : cases) {
        const ScreenPoint place = TooltipPlace(c.pointer, 100, 20, 16, c.area);
        EXPECT_EQ(place.x, c.place.x) << c.what;
        EXPECT_EQ(place.y, c.place.y) << c.what;
    }
}

} // namespace
