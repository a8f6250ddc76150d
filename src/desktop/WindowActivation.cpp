// On X11 the request goes to the window manager as _NET_ACTIVE_WINDOW, which also
// restores a minimised window; a window that does not exist is ignored. Other
// platforms have no id another program could pass in, so the request is ignored.
//
// The X11 client library is the one Qt's X11 support has loaded; the program
// does not link it. A library the program links comes early in the order in
// which every symbol any library looks up at load time is searched for, and
// that search is a good part of the time the program takes to start.
#include "desktop/WindowActivation.h"

#include <QGuiApplication>

#ifdef ZEZ_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <type_traits>
#include <xcb/xcb.h>
#endif

#ifdef ZEZ_HAVE_XCB
namespace {

// The calls of the X11 client library this file makes.
struct XcbCalls {
    decltype(&xcb_intern_atom) internAtom = nullptr;
    decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&xcb_get_window_attributes) getWindowAttributes = nullptr;
    decltype(&xcb_get_window_attributes_reply) getWindowAttributesReply = nullptr;
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_setup_roots_iterator) setupRootsIterator = nullptr;
    decltype(&xcb_send_event) sendEvent = nullptr;
    decltype(&xcb_map_window) mapWindow = nullptr;
    decltype(&xcb_flush) flush = nullptr;

    // From the library as it is loaded already; none without it.
    static const XcbCalls *loaded()
    {
        static const XcbCalls calls = [] {
            XcbCalls found;
            void *library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
            if (!library)
                return found;
            const auto resolve = [library](auto &call, const char *name) {
                call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
                return call != nullptr;
            };
            const bool complete =
                resolve(found.internAtom, "xcb_intern_atom")
                && resolve(found.internAtomReply, "xcb_intern_atom_reply")
                && resolve(found.getWindowAttributes, "xcb_get_window_attributes")
                && resolve(found.getWindowAttributesReply, "xcb_get_window_attributes_reply")
                && resolve(found.getSetup, "xcb_get_setup")
                && resolve(found.setupRootsIterator, "xcb_setup_roots_iterator")
                && resolve(found.sendEvent, "xcb_send_event") && resolve(found.mapWindow, "xcb_map_window")
                && resolve(found.flush, "xcb_flush");
            return complete ? found : XcbCalls();
        }();
        return calls.flush ? &calls : nullptr;
    }
};

xcb_atom_t internAtom(const XcbCalls &xcb, xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb.internAtom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb.internAtomReply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool windowExists(const XcbCalls &xcb, xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb.getWindowAttributesReply(connection, xcb.getWindowAttributes(connection, window), nullptr);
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
    const XcbCalls *calls = connection ? XcbCalls::loaded() : nullptr;
    if (!calls || windowId > 0xffffffffu)
        return false;
    const XcbCalls &xcb = *calls;
    const auto window = xcb_window_t(windowId);
    if (!windowExists(xcb, connection, window))
        return false;
    const xcb_atom_t activate = internAtom(xcb, connection, "_NET_ACTIVE_WINDOW");
    if (activate == XCB_ATOM_NONE)
        return false;
    const xcb_screen_t *screen = xcb.setupRootsIterator(xcb.getSetup(connection)).data;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = activate;
    message.data.data32[0] = 2;   // the request comes from the user's own choice
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb.sendEvent(connection, 0, screen->root,
                  XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                  reinterpret_cast<const char *>(&message));
    xcb.mapWindow(connection, window);
    xcb.flush(connection);
    return true;
#else
    Q_UNUSED(windowId);
    return false;
#endif
}
