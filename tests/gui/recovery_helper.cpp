// The editor in a process of its own, for the recovery test: built as the
// program builds it, on the Win: folder and the state folder its environment
// names, with its boxes scripted.
//
//   recovery_helper ROW   starts the editor on its document, deletes the
//                         channel in list row ROW, prints "changed" and runs
//                         until it is killed; a box it did not expect is
//                         printed as "unexpected: TEXT"
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/document/Document.h"
#include "framework/editing/ObjectSelection.h"
#include "framework/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool isRow = false;
    const int row = args.size() == 2 ? args.at(1).toInt(&isRow) : 0;
    if (!isRow || row < 1)
        return 2;
    MessageSeam::setScripted(true);
    MessageSeam::setUnexpectedHandler([](const QString &text) {
        std::printf("unexpected: %s\n", qPrintable(text));
        std::fflush(stdout);
    });

    MainWindow window;
    ChannelTool tool(window.toolAccess());
    bindWindow(tool, window);
    window.load(QString());
    if (window.lifecycle().ended())
        return 1;
    window.show();
    window.options().optionDelete = false;
    const ToolAccess editor = window.toolAccess();
    editor.selection.SelectRow(row);
    editor.selection.ShowSelection();
    window.findChild<QAction *>(QStringLiteral("MenuDelete"))->trigger();
    std::puts(editor.document.isModified() ? "changed" : "unchanged");
    std::fflush(stdout);
    return app.exec();
}
