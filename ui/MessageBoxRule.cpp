#include "MessageBoxRule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool WantsFullStop(std::string_view message)
{
    // Every byte of a UTF-8 character beyond ASCII is above ".", as every
    // byte of a double-byte character is in the ANSI code page.
    return !message.empty() && static_cast<unsigned char>(message.back()) > '.';
}

// Centred on [from, to), then kept within [from, to) of the free area.
int Placed(int size, int screenFrom, int screenTo, int areaFrom, int areaTo)
{
    const int centred = screenFrom + (screenTo - screenFrom - size) / 2;
    return std::max(areaFrom, std::min(centred, areaTo - size));
}

} // namespace

int BoxLineWidth(const ScreenArea &area)
{
    return (area.right - area.left) / 2;
}

BoxCapacity CapacityOf(const BoxMetrics &metrics)
{
    const int column = std::max({metrics.digitWidth, (metrics.wideWidth + 1) / 2, 1});
    const int line = std::max(metrics.lineHeight, 1);
    const int width = BoxLineWidth(metrics.area) - metrics.besideText;
    const int height = metrics.area.bottom - metrics.area.top - kBoxFrameLines * line;
    return {static_cast<std::size_t>(std::max(width / column, 1)),
            static_cast<std::size_t>(std::max(height / line, 2)), metrics.breaksWords};
}

int NoticeLineWidth(int widestLine, int frame, const ScreenArea &area)
{
    if (widestLine <= BoxLineWidth(area))
        return BoxLineWidth(area);
    return std::max(area.right - area.left - frame - 2 * kNoticeMargin, 1);
}

BoxCapacity NoticeCapacityOf(const BoxMetrics &metrics)
{
    BoxCapacity capacity = CapacityOf(metrics);
    capacity.columns = std::numeric_limits<std::size_t>::max();
    return capacity;
}

double NoticeFontSize(double size, int lineWidth, const std::function<int(double)> &widestAt)
{
    // Text does not shrink quite in step with its font: from the size in
    // proportion, down until it fits.
    const int widest = widestAt(size);
    if (widest <= lineWidth)
        return size;
    constexpr double kStep = 0.25;
    for (size = std::floor(size * lineWidth / widest / kStep) * kStep; size > kStep; size -= kStep)
        if (widestAt(size) <= lineWidth)
            return size;
    return kStep;
}

std::string ErrorReportText(std::string_view message)
{
    std::string text(message);
    if (WantsFullStop(message))
        text += '.';
    return text;
}

std::string ShownBoxText(BoxKind kind, std::string_view text, BoxCapacity capacity,
                         std::string_view heading)
{
    const bool fullStop = kind == BoxKind::Error && WantsFullStop(text);
    std::string shown;
    if (!heading.empty()) {
        shown = heading;
        shown += '\n';
    }
    shown += ShownText(text, capacity, fullStop ? "." : "");
    return shown;
}

ScreenPoint BoxPlace(int width, int height, const ScreenArea &screen, const ScreenArea &area)
{
    return {Placed(width, screen.left, screen.right, area.left, area.right),
            Placed(height, screen.top, screen.bottom, area.top, area.bottom)};
}
