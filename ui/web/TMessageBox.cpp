/*
 * Shows the page's modal box in four steps: the page measures the box, the box rules turn the
 * measures into a capacity for that kind, the page draws the shown text together with what Ctrl+C
 * copies, and the page lays out the box. An error is laid out at the rules' line width and the
 * page's font size; a notice is laid out at a width taken from its widest line, at a font size
 * that NoticeFontSize chooses.
 */
#include "TMessageBox.h"

#include <emscripten/emscripten.h>

// The page's side of each call is in TMessageBox.js: it measures and draws.
EM_JS(void, PageBoxMetrics, (bool error, int *into),
      { HEAP32.set(RiloPage.boxMetrics(error), into >> 2); });
EM_JS(void, PageShowBox, (bool error, const char *shown, const char *whole),
      { RiloPage.showBox(error, UTF8ToString(shown), UTF8ToString(whole)); });
EM_JS(double, PageBoxFontSize, (), { return RiloPage.boxFontSize(); });
EM_JS(int, PageBoxFrame, (), { return RiloPage.boxFrame(); });
EM_JS(int, PageWidestLine, (double size), { return RiloPage.widestLine(size); });
EM_JS(void, PageLayOutBox, (int lineWidth, double size), { RiloPage.layOutBox(lineWidth, size); });

void ShowMessageBox(BoxKind kind, const std::string &text)
{
    const bool error = kind == BoxKind::Error;
    // The page fills six ints in this order: area width and height, digit width, wide width, line
    // height, and the space beside the text.
    int measured[6] = {};
    PageBoxMetrics(error, measured);
    BoxMetrics metrics;
    metrics.area = {0, 0, measured[0], measured[1]};
    metrics.digitWidth = measured[2];
    metrics.wideWidth = measured[3];
    metrics.lineHeight = measured[4];
    metrics.besideText = measured[5];
    const BoxCapacity capacity = error ? CapacityOf(metrics) : NoticeCapacityOf(metrics);
    // The copy of an error is its report; the copy of a notice is the text whole.
    PageShowBox(error, ShownBoxText(kind, text, capacity).c_str(),
                (error ? ErrorReportText(text) : text).c_str());
    const double size = PageBoxFontSize();
    if (error) {
        PageLayOutBox(BoxLineWidth(metrics.area), size);
    } else {
        // The widest line is measured after PageShowBox, so it is that of the text just drawn; the
        // function itself is handed to NoticeFontSize.
        const int lineWidth = NoticeLineWidth(PageWidestLine(size), PageBoxFrame(), metrics.area);
        PageLayOutBox(lineWidth, NoticeFontSize(size, lineWidth, PageWidestLine));
    }
}
