#pragma once

// How the calculator window's layout follows the screen. TForm1.ui gives every
// position and size for 96 pixels per inch, where "0" in the window's font is
// as high as the font's pixel height there. On another screen the font grows
// with the resolution, and everything else grows with the height that "0"
// then measures. Every program scales by these rules.

// The pixel height of a font of that point size at that resolution, rounded
// to the nearest pixel (halves away from zero).
int FontPixelHeight(int pointSize, int pixelsPerInch);

// The height of "0" that the layout is given for: the window font's pixel
// height at 96 pixels per inch (12 for 9 points).
inline int DesignTextHeight(int pointSize)
{
    return FontPixelHeight(pointSize, 96);
}

// The factor measured / design by which every position and size, and the
// client size, are multiplied; 1 when the measurement is the design height or
// no height could be measured.
class LayoutScale
{
public:
    LayoutScale() = default;
    LayoutScale(int measuredTextHeight, int designTextHeight);

    bool IsIdentity() const { return numerator_ == denominator_; }
    // value * measured / design, rounded to the nearest pixel (halves away
    // from zero).
    int operator()(int value) const;

private:
    int numerator_ = 1;
    int denominator_ = 1;
};
