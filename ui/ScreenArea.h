#pragma once

// A point on the screen and an area of it, in a program's own screen
// coordinates. An area's right and bottom lie just outside it.
struct ScreenPoint
{
    int x;
    int y;
};

struct ScreenArea
{
    int left;
    int top;
    int right;
    int bottom;
};
