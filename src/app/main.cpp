// The editor's entry point: the options every desktop program answers, then the
// application object, the main window and the event loop.
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "core/CommandLine.h"
#include "framework/window/MainWindow.h"

#include <QApplication>
#include <cstdio>

namespace {

const char *const Usage = "Usage: zaderadododar-ezaz [/D=document] [/W=window]\n"
                          "\n"
                          "Edits the communication driver's configuration file Win:\\VEZuzi.Ini.\n"
                          "\n"
                          "  /D=document  name of the document to open; /D=\" \" opens none\n"
                          "  /W=window    window to bring to the front when the editor ends\n"
                          "  --help       show this help and exit\n"
                          "  --version    show the version and exit\n"
                          "\n"
                          "The Win: and Prod: folders are taken from VELMORA_WIN and VELMORA_PROD.\n";

// Without a display Qt would abort with a long message; say it in one line.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
           || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}   // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("zaderadododar-ezaz %s\n", ZEZ_VERSION);
            return 0;
        }
    }

    if (!displayAvailable()) {
        std::fputs("zaderadododar-ezaz: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it from a desktop session.\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    // The desktop matches the window to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zaderadododar-ezaz"));
    // The About and Revisions boxes show it as major, minor and revision number.
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEZ_VERSION));
    MainWindow window;
    ChannelTool tool(window.toolAccess());
    bindWindow(tool, window);
    window.load(commandLineText(QCoreApplication::arguments()));
    // Another instance took over, or the start-up ended the program.
    if (window.lifecycle().ended())
        return 0;
    window.show();
    return app.exec();
}
