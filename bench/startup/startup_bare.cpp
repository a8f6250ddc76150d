// A bare main window of the editor's shape, with Qt Widgets alone: a menu bar
// with its menus, a list of `rows` names, the fields (a line, a choice, a
// description) and a two-column table, with the signal of its first painted
// window (StartupSignal.h). What the editor's start costs beyond this is its own.
#include "StartupSignal.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 4;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char *title : {"&File", "&Edit", "&Object", "&Options", "&Help"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 8; ++i)
            menu->addAction(QStringLiteral("Command %1").arg(i + 1));
    }
    auto *client = new QWidget;
    auto *grid = new QGridLayout(client);
    auto *list = new QListWidget;
    for (int i = 1; i <= rows; ++i)
        list->addItem(QStringLiteral("Channel%1").arg(i));
    grid->addWidget(list, 0, 0, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Name")), 0, 1);
    grid->addWidget(new QLineEdit(QStringLiteral("Channel1")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Type")), 1, 1);
    auto *type = new QComboBox;
    type->addItems({QStringLiteral("Serial port"), QStringLiteral("TCP/IP network")});
    grid->addWidget(type, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Description")), 2, 1);
    auto *description = new QPlainTextEdit(QStringLiteral("Line 1"));
    description->setMaximumHeight(60);
    grid->addWidget(description, 2, 2);
    auto *table = new QTableWidget(6, 2);
    table->verticalHeader()->hide();
    for (int r = 0; r < 6; ++r) {
        table->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Attribute %1").arg(r + 1)));
        table->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Value %1").arg(r + 1)));
    }
    grid->addWidget(table, 3, 1, 2, 2);
    window.setCentralWidget(client);
    ShownSignal shown(&window);
    window.show();
    return app.exec();
}
