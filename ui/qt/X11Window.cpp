/*
 * Asks an X11 window manager, through Qt's own XCB connection, for what Qt's window flags cannot
 * say: it rewrites a window's _MOTIF_WM_HINTS property, moves a window in device pixels, and
 * measures a window's frame by walking up the window tree to the root. Each public call starts
 * from Connection(), which is null off the xcb platform, and then does nothing or returns null
 * margins. Without RILO_HAVE_XCB, every call is a stub that does the same.
 */
#include "X11Window.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef RILO_HAVE_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#endif

namespace X11Window {

#ifdef RILO_HAVE_XCB
namespace {

// Null unless Qt runs on its xcb platform plugin and exposes its X11 connection.
xcb_connection_t *Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // Waits for the server's reply; only_if_exists is 0, so the atom is created when missing, and
    // XCB_ATOM_NONE comes back only when there is no reply.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The layout of _MOTIF_WM_HINTS: five 32-bit words.
enum MotifWord
{
    Flags,
    Functions,
    Decorations,
    InputMode,
    Status,
    // The property's length in 32-bit words, used for the request's length and for the array.
    WordCount
};
// Bits of the Flags word, marking the Functions and Decorations words as given.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
// With this bit set, the other bits of the word list what is taken away rather than what is
// allowed.
constexpr std::uint32_t kAll = 1u << 0; // in Functions and in Decorations
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kFunctionMinimize = 1u << 3;
constexpr std::uint32_t kDecorationResizeHandle = 1u << 2;

// Allows or takes away one function or decoration. With "all" set, the bits
// listed are the ones taken away.
void Allow(std::uint32_t &word, std::uint32_t bit, bool allowed)
{
    // For example, with word = kAll | kFunctionResize (everything but resize), allowing minimise
    // flips to clearing bit 3, which is already clear, so minimise stays allowed.
    if (word & kAll)
        allowed = !allowed;
    word = allowed ? word | bit : word & ~bit;
}

} // namespace

bool Active()
{
    return Connection() != nullptr;
}

void SetFixedFrameHints(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    // winId() gives the window a native window if it has none yet.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // Reads up to five words of the existing property, of its own type, without deleting it.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, hints, hints, 0, WordCount), nullptr),
        &std::free);
    std::array<std::uint32_t, WordCount> words{};
    // Only a non-empty 32-bit property is kept; the length is in bytes, so 12 bytes copy three
    // words and leave the other two zero.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) > 0) {
        const auto length = std::min<std::size_t>(
            WordCount, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4);
        std::memcpy(words.data(), xcb_get_property_value(reply.get()), length * 4);
    }
    // A word that is not flagged means all of it.
    for (const auto &[flag, word] :
         {std::pair{kHintsFunctions, Functions}, std::pair{kHintsDecorations, Decorations}}) {
        if (!(words[Flags] & flag)) {
            words[Flags] |= flag;
            words[word] = kAll;
        }
    }
    // After the loop, a window with no hints has Functions = kAll and Decorations = kAll; these
    // calls make them 3 (all but resize) and 5 (all but resize handles).
    Allow(words[Functions], kFunctionMinimize, true);
    Allow(words[Functions], kFunctionResize, false);
    Allow(words[Decorations], kDecorationResizeHandle, false);
    // Replaces the whole property, and the flush sends the request without waiting for an answer.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, WordCount,
                        words.data());
    xcb_flush(connection);
}

void PlaceOnScreen(QWidget *window, QPoint screenPixels)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
    const std::uint32_t position[] = {static_cast<std::uint32_t>(screenPixels.x()),
                                      static_cast<std::uint32_t>(screenPixels.y())};
    // X comes before Y in the value list, in the order of the mask bits; the position is not
    // divided by the device pixel ratio.
    xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
}

QMargins FrameMargins(const QWidget *window)
{
    xcb_connection_t *connection = Connection();
    // internalWinId() is zero while the window has no native window, and it does not create one.
    if (!connection || !window->internalWinId())
        return {};
    const auto client = static_cast<xcb_window_t>(window->internalWinId());
    // The frame is the client's ancestor just below the root.
    xcb_window_t frame = client;
    xcb_window_t root = XCB_WINDOW_NONE;
    // One round trip per level; the window just below the root is taken as the frame, and a client
    // directly under the root is not framed.
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr),
            &std::free);
        if (!tree)
            return {};
        root = tree->root;
        if (tree->parent == root)
            break;
        frame = tree->parent;
    }
    if (frame == client)
        return {};
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> outer(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr),
        &std::free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> inner(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr),
        &std::free);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr),
        &std::free);
    if (!outer || !inner || !at)
        return {};
    // Frame at (100, 50), no border, 820 by 640, and client at (104, 80) on the root, 812 by 606:
    // the margins are 4, 30, 4 and 4 pixels.
    const int left = at->dst_x - outer->x;
    const int top = at->dst_y - outer->y;
    const int right = outer->width + 2 * outer->border_width - left - inner->width;
    const int bottom = outer->height + 2 * outer->border_width - top - inner->height;
    // Device pixels become Qt's coordinates: at ratio 2, the margins above become 2, 15, 2 and 2.
    const qreal ratio = window->devicePixelRatio();
    return QMargins(qRound(left / ratio), qRound(top / ratio), qRound(right / ratio),
                    qRound(bottom / ratio));
}

#else

// Built without XCB support: not on X11, nothing to do, no frame known.
bool Active()
{
    return false;
}
void SetFixedFrameHints(QWidget *) {}
void PlaceOnScreen(QWidget *, QPoint) {}
QMargins FrameMargins(const QWidget *)
{
    return {};
}

#endif

} // namespace X11Window
