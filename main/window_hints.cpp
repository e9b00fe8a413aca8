/*
 * Writes the _MOTIF_WM_HINTS property on a widget's X11 window, so that the window manager offers
 * only moving and closing and draws a border, a title and a window menu. When the application has
 * no X11 interface or no xcb connection, it returns at once and changes nothing.
 */
#include "main/window_hints.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>

namespace tesuro {
namespace {

// The Motif window manager hints, as window managers still read them.
constexpr std::uint32_t kHintsFunctions = 1;
constexpr std::uint32_t kHintsDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kFunctionClose = 32;
constexpr std::uint32_t kDecorationBorder = 2;
constexpr std::uint32_t kDecorationTitle = 8;
constexpr std::uint32_t kDecorationMenu = 16;

}  // namespace

void AskForAFixedFrame(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    // only_if_exists is 0, so the server makes the atom if it has none yet. The reply is malloc'd
    // by xcb, which is why it is released with std::free after the property is written.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) {
        return;
    }
    // flags, functions, decorations, input mode, status
    const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations,
                                    kFunctionMove | kFunctionClose,
                                    kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
    // The property's type is the atom itself, in 32-bit format with five elements, replacing any
    // earlier value.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom->atom, atom->atom, 32, 5,
                        hints);
    std::free(atom);
    // xcb buffers requests, so the flush sends the property change now.
    xcb_flush(connection);
}

}  // namespace tesuro
