#include "TMessageBox.h"

#include "ShownText.h"

#include <emscripten/emscripten.h>

// The page's side of each call is in TMessageBox.js.
EM_JS(int, PageBoxColumns, (bool error), { return RiloPage.boxCapacity(error).columns; });
EM_JS(int, PageBoxRows, (bool error), { return RiloPage.boxCapacity(error).rows; });
EM_JS(void, PageShowBox, (bool error, const char *shown, const char *text),
      { RiloPage.showBox(error, UTF8ToString(shown), UTF8ToString(text)); });

void ShowMessageBox(MessageBoxKind kind, const std::string &text)
{
    const bool error = kind == MessageBoxKind::Error;
    const BoxCapacity capacity{static_cast<std::size_t>(PageBoxColumns(error)),
                               static_cast<std::size_t>(PageBoxRows(error))};
    PageShowBox(error, ShownText(text, capacity).c_str(), text.c_str());
}
