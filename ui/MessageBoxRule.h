#pragma once

#include "ScreenArea.h"
#include "ShownText.h"

#include <functional>
#include <string>
#include <string_view>

// The program's two boxes, the same in every program: the notice box, which
// shows a large-loss notice, and the error box, which reports an error. A
// program measures its screen and its box's font, and draws what these rules
// decide.
enum class BoxKind
{
    Notice,
    Error
};

// What a program measures for a box, in its own pixels.
struct BoxMetrics
{
    ScreenArea area;         // the screen's free area, without the task bar
    int digitWidth = 0;      // "0" in the box's font
    int wideWidth = 0;       // a full-width blank (U+3000) in the box's font
    int lineHeight = 0;      // one line of the box's text
    int besideText = 0;      // what stands beside the text on its lines (an icon), if anything
    bool breaksWords = true; // see BoxCapacity
};

// A line of a box's text is at most half as wide as the screen's free area:
// a longer line wraps.
int BoxLineWidth(const ScreenArea &area);

// The lines that a box's title bar, margins, icon and button take.
inline constexpr int kBoxFrameLines = 10;

// How much text a box on that screen shows (ShownText): lines of
// BoxLineWidth less what stands beside the text, in columns as wide as a
// digit or as half a full-width character, whichever is wider; and as many
// lines as the free area holds besides kBoxFrameLines.
BoxCapacity CapacityOf(const BoxMetrics &metrics);

// A notice's text art drawn whole on any screen, its lines never broken, for
// a program whose box can draw it so (the page's, which phones show): the
// box keeps to BoxLineWidth where the widest line fits it, as any box; else
// it takes the free area's width less the box's frame beside the text and
// kNoticeMargin on either side; and where even that is too narrow, the
// text is drawn smaller (NoticeFontSize). Each line takes one row.
inline constexpr int kNoticeMargin = 8;
int NoticeLineWidth(int widestLine, int frame, const ScreenArea &area);
BoxCapacity NoticeCapacityOf(const BoxMetrics &metrics);

// The font size, from the box's own size down in steps of a quarter, at
// which the widest line (as widestAt measures it at a size) fits lineWidth.
double NoticeFontSize(double size, int lineWidth, const std::function<int(double)> &widestAt);

// The error report's text of a message: with "." appended when its last
// character is above "." (any letter, digit or non-ASCII character); after
// ".", a blank, "!", "'", ")", "," or "-" nothing is added, and an empty
// message stays empty.
std::string ErrorReportText(std::string_view message);

// What a box shows of its text: a notice as it is, an error's message as the
// error report gives it; either cut to what the box holds. A heading, where
// there is one, stands whole on a line of its own above the text (the report
// of a failed start-up names the program file there). Texts are UTF-8.
std::string ShownBoxText(BoxKind kind, std::string_view text, BoxCapacity capacity,
                         std::string_view heading = {});

// Where a box of that outer size opens: centred on the screen, and kept on
// its free area, whose left and top it keeps to when it is larger.
ScreenPoint BoxPlace(int width, int height, const ScreenArea &screen, const ScreenArea &area);
