// The editor started as the program starts it (src/app/main.cpp), with the
// signal of its first painted window (StartupSignal.h).
#include "StartupSignal.h"
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "core/CommandLine.h"
#include "framework/window/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("zaderadododar-ezaz"));
    MainWindow window;
    ChannelTool tool(window.toolAccess());
    bindWindow(tool, window);
    window.load(commandLineText(QCoreApplication::arguments()));
    if (window.lifecycle().ended())
        return 1;
    ShownSignal shown(&window);
    window.show();
    return app.exec();
}
