// On X11 the request goes to the window manager as _NET_ACTIVE_WINDOW, which also
// restores a minimised window; a window that does not exist is ignored. Other
// platforms have no id another program could pass in, so the request is ignored.
#include "WindowActivation.h"

#include <QGuiApplication>

#ifdef ZEZ_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

#ifdef ZEZ_HAVE_XCB
namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool windowExists(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool exists = reply != nullptr;
    std::free(reply);
    return exists;
}

}   // namespace
#endif

bool bringWindowToFront(quint64 windowId)
{
#ifdef ZEZ_HAVE_XCB
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || windowId > 0xffffffffu)
        return false;
    const auto window = xcb_window_t(windowId);
    if (!windowExists(connection, window))
        return false;
    const xcb_atom_t activate = internAtom(connection, "_NET_ACTIVE_WINDOW");
    if (activate == XCB_ATOM_NONE)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = activate;
    message.data.data32[0] = 2;   // the request comes from the user's own choice
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_map_window(connection, window);
    xcb_flush(connection);
    return true;
#else
    Q_UNUSED(windowId);
    return false;
#endif
}
