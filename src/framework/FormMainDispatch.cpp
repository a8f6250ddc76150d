// The dispatch table: every control and menu event calls exactly one operation.
// The tool's own controls (the Enter step, Set as default, the routing tool, the
// server setting, the type field) are connected by the tool when it binds them.
#include "framework/FormMain.h"

#include "lib/KeyCodes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

FormMain::FormMain(QWidget *parent)
    : QMainWindow(parent), m_startup(m_ezi, this)
{
    setObjectName(QStringLiteral("FormMain"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/FormMain16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/FormMain32.png"), QSize(32, 32));
    setWindowIcon(icon);
    createControls();
    createMenus();
    const QSize client = DesignClientSize();
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    bindFrameworkControls();
    connectCommands();

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

FormMain::~FormMain()
{
    qApp->removeEventFilter(this);
}

void FormMain::bindFrameworkControls()
{
    m_ezi.controls.buttonUndo = ButtonUndo;
    m_ezi.controls.menuUndo = MenuUndo;
}

void FormMain::connectCommand(QAction *item, std::function<void()> command)
{
    connect(item, &QAction::triggered, this, [this, command = std::move(command)] {
        if (!m_ezi.busy)
            command();
    });
    m_commandItems.append(item);
}

void FormMain::connectCommand(QAbstractButton *button, std::function<void()> command)
{
    connect(button, &QAbstractButton::clicked, this, [this, command = std::move(command)] {
        if (!m_ezi.busy)
            command();
    });
}

void FormMain::connectCommands()
{
    connectCommand(MenuSave, [this] { m_ezi.SaveCommand(); });
    connectCommand(MenuReadOnly, [this] { m_ezi.ReadOnlyCommand(); });
    connectCommand(MenuExit, [this] { m_startup.ExitCommand(); });
    connectCommand(MenuUndo, [this] { m_ezi.UndoCommand(); });
    connectCommand(MenuSelectAll, [this] { m_ezi.SelectAllCommand(); });
    connectCommand(MenuSelectPrevious, [this] { m_ezi.SelectPreviousCommand(); });
    connectCommand(MenuSelectNext, [this] { m_ezi.SelectNextCommand(); });
    connectCommand(MenuRename, [this] { m_ezi.RenameCommand(); });
    // The commands of MenuPrint, MenuCut, MenuCopy, MenuPaste, MenuPasteSpecial,
    // MenuDelete, MenuDuplicate, MenuFind, MenuFindNext, MenuOptions,
    // MenuLogCommunication, MenuViewLog, MenuHelpCmd, MenuAbout and MenuRevisions
    // come with their operations; until then the items do nothing.

    connect(CtrlObjList, &ObjectListBox::keyReleased, this, [this](QKeyEvent *key) {
        ListKeyUp(DesignKeyCode(key->key(), key->modifiers()), DesignShiftState(key->modifiers()));
    });
    connect(CtrlObjList, &ObjectListBox::mousePressed, this, [this](Qt::MouseButton b) { ListMouseDown(b); });
    connect(CtrlObjList, &ObjectListBox::mouseReleased, this, [this](Qt::MouseButton b) { ListMouseUp(b); });
    connectCommand(ButtonUndo, [this] { m_ezi.UndoCommand(); });
    // Another instance took over the document: this one ends.
    connect(&m_ezi, &VEZezi::exitRequested, this, [this] { m_startup.ExitCommand(); });
    connect(CtrlAttrName, &QLineEdit::textChanged, this, [this] { m_ezi.NameChanged(); });
    connect(CtrlAttrDescription, &QPlainTextEdit::textChanged, this,
            [this] { m_ezi.FieldChanged(CtrlAttrDescription); });
    connect(CtrlAttrSpread, &VEZeziSpread::fieldChanged, this, [this](QWidget *grid) { m_ezi.FieldChanged(grid); });
}

void FormMain::closeEvent(QCloseEvent *event)
{
    if (m_startup.CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The unload that follows an accepted close request.
    m_startup.EndProgram();
}
