// A bare main window of the editor's shape and state at start, with Qt Widgets
// alone, started the way the editor starts: the same menus with as many items,
// separators and keys, a list of an empty line and `rows` names with its label,
// the button row and its check box, the empty name line, the type choice with
// nothing chosen, the empty description, the two-column table without rows (no
// object is selected at start), the text under the table, a window of the
// editor's size, and the signal of its first painted window (StartupSignal.h).
// What the editor's start costs beyond this is its own.
#include "StartupSignal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

struct Item {
    const char *caption;   // nullptr: a separator
    QKeySequence key;
};

void addMenu(QMenuBar *bar, const char *title, const std::vector<Item> &items)
{
    QMenu *menu = bar->addMenu(QString::fromLatin1(title));
    for (const Item &item : items) {
        if (!item.caption) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QString::fromLatin1(item.caption));
        action->setShortcut(item.key);
    }
}

template <typename W> W *at(W *widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

}   // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("bare-window"));
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 4;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));

    QMenuBar *bar = window.menuBar();
    const QKeySequence none;
    addMenu(bar, "&File",
            {{"&Save...", QKeySequence::Save},
             {"&Read only", QKeySequence(Qt::CTRL | Qt::Key_Q)},
             {nullptr, none},
             {"&Print...", QKeySequence::Print},
             {nullptr, none},
             {"E&xit", none}});
    addMenu(bar, "&Edit",
            {{"&Undo", QKeySequence::Undo},
             {"&Redo", QKeySequence::Redo},
             {nullptr, none},
             {"Cu&t", QKeySequence::Cut},
             {"&Copy", QKeySequence::Copy},
             {"&Paste", QKeySequence::Paste},
             {"Paste &as...", none},
             {"&Delete", QKeySequence::Delete},
             {"Dup&licate", QKeySequence(Qt::CTRL | Qt::Key_L)},
             {nullptr, none},
             {"Select &all", QKeySequence::SelectAll},
             {"Pre&vious", QKeySequence(Qt::Key_F7)},
             {"Ne&xt", QKeySequence(Qt::Key_F8)},
             {nullptr, none},
             {"&Find", QKeySequence::Find},
             {"Find &next", QKeySequence::FindNext},
             {"&Rename", QKeySequence(Qt::CTRL | Qt::Key_R)}});
    addMenu(bar, "&Tools",
            {{"&Settings...", none},
             {nullptr, none},
             {"&Log...", QKeySequence(Qt::CTRL | Qt::Key_T)},
             {"&View log...", none}});
    addMenu(bar, "&Help",
            {{"&Help...", QKeySequence::HelpContents},
             {nullptr, none},
             {"&About...", none},
             {"&Version...", none}});

    // Placed by hand in a window of the editor's size, as the editor places its own.
    auto *client = new QWidget;
    auto *line = at(new QFrame(client), -3, -1, 667, 3);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *list = new QListWidget(client);
    at(new QLabel(QStringLiteral("&Names:"), client), 7, 38, 65, 17)->setBuddy(list);
    at(list, 0, 27, 97, 253);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addItem(QString());
    for (int i = 1; i <= rows; ++i)
        list->addItem(QStringLiteral("Channel%1").arg(i));
    list->setCurrentRow(0);
    list->raise();

    auto *pane = at(new QWidget(client), 99, 27, 256, 253);
    auto *name = at(new QLineEdit(pane), 81, 3, 167, 21);
    at(new QLabel(QStringLiteral("&Name:"), pane), 6, 6, 72, 16)->setBuddy(name);
    auto *type = at(new QComboBox(pane), 81, 27, 167, 21);
    type->addItems({QStringLiteral("Serial port"), QStringLiteral("Network")});
    type->setCurrentIndex(-1);
    type->setEnabled(false);
    at(new QLabel(QStringLiteral("T&ype:"), pane), 6, 30, 72, 16)->setBuddy(type);
    auto *description = at(new QPlainTextEdit(pane), 81, 51, 167, 45);
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    at(new QLabel(QStringLiteral("&Description:"), pane), 6, 54, 72, 18)->setBuddy(description);
    auto *table = at(new QTableWidget(0, 2, pane), 5, 102, 242, 91);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setEnabled(false);
    auto *help = at(new QPlainTextEdit(pane), 5, 196, 242, 48);
    help->setReadOnly(true);

    const char *const buttons[] = {"&Edit", "Undo", "&Default", "&Routes"};
    const int left[] = {0, 54, 99, 183};
    const int width[] = {51, 39, 74, 84};
    for (int i = 0; i < 4; ++i)
        at(new QPushButton(QString::fromLatin1(buttons[i]), client), left[i], 3, width[i], 22)
            ->setEnabled(i != 1);
    at(new QCheckBox(QStringLiteral("&Server"), client), 273, 6, 85, 19);

    window.setCentralWidget(client);
    // The editor's window with the default font of the offscreen platform.
    window.resize(420, 281 + bar->sizeHint().height());
    ShownSignal shown(&window);
    window.show();
    return app.exec();
}
