// The menu bar: Project, Edit, Tools and Help with their items, captions,
// shortcuts and separators, and the status line as the bar's last item.
#include "MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu *menu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    m->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return m;
}

QAction *item(QMenu *m, const char *name, const QString &caption,
              const QKeySequence &shortcut = QKeySequence())
{
    QAction *a = m->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    // The window's own menu bar; a pop-up of the Edit menu uses the same items.
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

QAction *bar(QMenu *m, const char *name)
{
    QAction *a = m->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

}   // namespace

void MainWindow::createMenus()
{
    QMenuBar *menus = menuBar();
    menus->setNativeMenuBar(false);

    MenuFile = menu(menus, "MenuFile", tr("Pr&oject"));
    MenuSave = item(MenuFile, "MenuSave", tr("&Save..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuReadOnly = item(MenuFile, "MenuReadOnly", tr("&Read Only"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    MenuReadOnly->setCheckable(true);
    MenuFileBar1 = bar(MenuFile, "MenuFileBar1");
    MenuPrint = item(MenuFile, "MenuPrint", tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuFileBar2 = bar(MenuFile, "MenuFileBar2");
    MenuExit = item(MenuFile, "MenuExit", tr("E&xit"));

    MenuEdit = menu(menus, "MenuEdit", tr("&Edit"));
    MenuUndo = item(MenuEdit, "MenuUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    MenuEditBar1 = bar(MenuEdit, "MenuEditBar1");
    MenuCut = item(MenuEdit, "MenuCut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    MenuCopy = item(MenuEdit, "MenuCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    MenuPaste = item(MenuEdit, "MenuPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    MenuPasteSpecial = item(MenuEdit, "MenuPasteSpecial", tr("Paste &Special..."));
    MenuDelete = item(MenuEdit, "MenuDelete", tr("&Delete"), QKeySequence(Qt::Key_Delete));
    MenuDuplicate = item(MenuEdit, "MenuDuplicate", tr("Dup&licate"), QKeySequence(Qt::CTRL | Qt::Key_L));
    MenuEditBar2 = bar(MenuEdit, "MenuEditBar2");
    MenuSelectAll = item(MenuEdit, "MenuSelectAll", tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    MenuSelectPrevious =
        item(MenuEdit, "MenuSelectPrevious", tr("Select Pre&vious"), QKeySequence(Qt::Key_F7));
    MenuSelectNext = item(MenuEdit, "MenuSelectNext", tr("Select Ne&xt"), QKeySequence(Qt::Key_F8));
    MenuEditBar3 = bar(MenuEdit, "MenuEditBar3");
    MenuFind = item(MenuEdit, "MenuFind", tr("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuFindNext = item(MenuEdit, "MenuFindNext", tr("Find &Next"), QKeySequence(Qt::Key_F3));
    MenuRename = item(MenuEdit, "MenuRename", tr("&Rename"), QKeySequence(Qt::CTRL | Qt::Key_R));

    MenuTools = menu(menus, "MenuTools", tr("&Tools"));
    MenuOptions = item(MenuTools, "MenuOptions", tr("VEZezi &Options..."));
    MenuToolsBar2 = bar(MenuTools, "MenuToolsBar2");
    MenuLogCommunication = item(MenuTools, "MenuLogCommunication", tr("&Log Communication..."),
                                QKeySequence(Qt::CTRL | Qt::Key_T));
    MenuViewLog = item(MenuTools, "MenuViewLog", tr("&View Communication Log..."));

    MenuHelp = menu(menus, "MenuHelp", tr("&Help"));
    MenuHelpCmd = item(MenuHelp, "MenuHelpCmd", tr("&Help..."), QKeySequence(Qt::Key_F1));
    MenuHelpBar1 = bar(MenuHelp, "MenuHelpBar1");
    MenuAbout = item(MenuHelp, "MenuAbout", tr("&About..."));
    MenuRevisions = item(MenuHelp, "MenuRevisions", tr("&Revisions..."));

    // The status line: the bar's last item, without a command, shown only while a
    // long operation reports its progress.
    CtrlStatusLine = menus->addAction(QString());
    CtrlStatusLine->setObjectName(QStringLiteral("CtrlStatusLine"));
    CtrlStatusLine->setVisible(false);
}
