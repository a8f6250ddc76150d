// A second editor process for the one-instance tests.
//
//   instance_helper serve 0|1   an editor with the document open, editable (0) or
//                               read-only (1), its window minimised; prints
//                               "ready" once it answers and "restored" when
//                               another instance brought its window back;
//                               ends when its standard input is closed
//   instance_helper ask TITLE   exits with 0 when an editor answered under TITLE

#include "framework/window/ObjectEditor.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

class RestoreWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && !static_cast<QWidget *>(watched)->isMinimized()) {
            std::puts("restored");
            std::fflush(stdout);
        }
        return false;
    }
};

}   // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("ask"))
        return ActivateWindowTitled(args.at(2)) ? 0 : 1;
    if (args.size() != 3 || args.at(1) != QLatin1String("serve"))
        return 2;

    QWidget window;
    RestoreWatch watch;
    window.installEventFilter(&watch);
    window.showMinimized();
    ObjectEditor editor;
    editor.toolAccess().descriptor.toolTitle = QStringLiteral("Zaderadododar Ezaz");
    FrameworkControls controls;
    controls.mainWindow = &window;
    editor.bindControls(controls);
    editor.document().SetDocumentState(args.at(2) == QLatin1String("1"), QStringLiteral("Win:\\VEZuzi.Ini"));
    // Ends like an editor that is closed, so that its socket goes away with it.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            app.quit();
        }
    });
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
