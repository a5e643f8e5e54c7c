#include "TMessageBox.h"

#include "ShownText.h"

#include <emscripten/emscripten.h>

// The page's side of each call is in TMessageBox.js.
EM_JS(int, PageBoxColumns, (), { return RiloPage.boxCapacity().columns; });
EM_JS(int, PageBoxRows, (), { return RiloPage.boxCapacity().rows; });
EM_JS(void, PageShowBox, (bool error, const char *shown, const char *text),
      { RiloPage.showBox(error, UTF8ToString(shown), UTF8ToString(text)); });

void ShowMessageBox(MessageBoxKind kind, const std::string &text)
{
    const BoxCapacity capacity{static_cast<std::size_t>(PageBoxColumns()),
                               static_cast<std::size_t>(PageBoxRows())};
    PageShowBox(kind == MessageBoxKind::Error, ShownText(text, capacity).c_str(), text.c_str());
}
