/*
 * Scales layout values by measured over design text height, and turns point sizes into pixels,
 * both through one 64-bit multiply-divide rounded to the nearest pixel.
 */
#include "LayoutScale.h"

#include <cstdint>

namespace {

int MulDivRounded(int value, int numerator, int denominator)
{
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    // Division truncates toward zero, so half is added or subtracted first: 15/2 gives 8, -15/2
    // gives -8.
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

int FontPixelHeight(int pointSize, int pixelsPerInch)
{
    return MulDivRounded(pointSize, pixelsPerInch, 72);
}

LayoutScale::LayoutScale(int measuredTextHeight, int designTextHeight)
{
    // Otherwise the scale stays 1/1, which keeps the divisor nonzero.
    if (measuredTextHeight > 0 && designTextHeight > 0) {
        numerator_ = measuredTextHeight;
        denominator_ = designTextHeight;
    }
}

int LayoutScale::operator()(int value) const
{
    return MulDivRounded(value, numerator_, denominator_);
}
