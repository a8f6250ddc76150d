// The dispatch table: every control and menu event calls exactly one operation.
// The tool's own controls (the Enter step, Set as default, the routing tool, the
// server setting, the type field, the log items of the Tools menu) are connected
// by the tool when it binds them.
#include "framework/window/MainWindow.h"

#include "attributegrid/DescriptionArea.h"
#include "desktop/DropDownAccessible.h"
#include "desktop/KeyCodes.h"
#include "desktop/MenuBarTextAccessible.h"
#include "desktop/SizedIcon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      m_lifecycle(m_editor.document(), m_editor.editCycle(), m_editor.windowLayout(), m_editor.helpCommands(),
                  m_editor.toolLink(), m_editor.descriptor(), m_editor.options(),
                  {m_editor.controls().statusLine}, this)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowIcon(sizedIcon({{QStringLiteral(":/icons/FormMain16.png"), QSize(16, 16)},
                             {QStringLiteral(":/icons/FormMain32.png"), QSize(32, 32)},
                             {QStringLiteral(":/icons/FormMain48.png"), QSize(48, 48)}}));
    // A labelled drop-down list keeps its label's name once it shows an entry.
    DropDownAccessible::install();
    // The status line is read whole, also where the menu bar shortens it.
    MenuBarTextAccessible::install();
    createControls();
    createMenus();
    const QSize client = designClientSize();
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    bindFrameworkControls();
    connectCommands();
    // A name that more than one object bears (the parts of Qt's own widgets) is
    // left to the search.
    for (QObject *object : findChildren<QObject *>()) {
        const QString name = object->objectName();
        if (!name.isEmpty())
            m_builtControls.insert(name, m_builtControls.contains(name) ? nullptr : object);
    }
    m_lifecycle.setDesignLayout([this] { fitDesignLayout(); });

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // Focus that moves while the editor's parts go is nothing to name.
    QObject::disconnect(qApp, &QApplication::focusChanged, &m_editor, nullptr);
}

void MainWindow::bindFrameworkControls()
{
    FrameworkControls c;
    c.mainWindow = this;
    c.objList = CtrlObjList;
    c.buttonEnter = ButtonEnter;
    c.buttonUndo = ButtonUndo;
    c.statusLine = CtrlStatusLine;
    c.attrName = CtrlAttrName;
    c.attrSpread = CtrlAttrSpread;
    c.attrHelp = CtrlAttrHelp;
    c.menuDelete = MenuDelete;
    c.menuPrint = MenuPrint;
    c.menuReadOnly = MenuReadOnly;
    c.menuUndo = MenuUndo;
    c.menuRedo = MenuRedo;
    c.documentList = {MenuEdit, MenuTools};
    // The tool's own controls among them: what changes the document is not to
    // be used on a read-only one.
    c.writeList = {MenuDelete, MenuCut,  MenuDuplicate,  MenuPaste,          MenuPasteSpecial,
                   MenuRename, MenuSave, CtrlParaServer, ButtonSetAsDefault, MenuLogCommunication};
    m_editor.bindControls(c);
}

void MainWindow::connectCommand(QAction *item, std::function<void()> command)
{
    connect(item, &QAction::triggered, this, [this, item, command = std::move(command)] {
        if (!m_editor.status().isBusy() || item == m_editor.status().stopItem())
            command();
    });
    m_commandItems.append(item);
}

void MainWindow::connectCommand(QAbstractButton *button, std::function<void()> command)
{
    connect(button, &QAbstractButton::clicked, this, [this, command = std::move(command)] {
        if (!m_editor.status().isBusy())
            command();
    });
}

void MainWindow::connectCommands()
{
    connectCommand(MenuSave, [this] { m_editor.document().SaveCommand(); });
    connectCommand(MenuReadOnly, [this] { m_editor.document().ReadOnlyCommand(); });
    connectCommand(MenuExit, [this] { m_lifecycle.ExitCommand(); });
    connectCommand(MenuUndo, [this] { m_editor.history().undoFromMenu(); });
    connectCommand(MenuRedo, [this] { m_editor.history().redoFromMenu(); });
    connectCommand(MenuSelectAll, [this] { m_editor.selection().SelectAllCommand(); });
    connectCommand(MenuSelectPrevious, [this] { m_editor.selection().SelectPreviousCommand(); });
    connectCommand(MenuSelectNext, [this] { m_editor.selection().SelectNextCommand(); });
    connectCommand(MenuRename, [this] { m_editor.editCycle().RenameCommand(); });
    connectCommand(MenuCut, [this] { m_editor.deleteCommands().CutCommand(); });
    connectCommand(MenuCopy, [this] { m_editor.clipboardCommands().CopyCommand(); });
    connectCommand(MenuPaste, [this] {
        m_editor.clipboardCommands().PasteCommand(ClipboardCommands::PasteMode::Plain);
    });
    connectCommand(MenuPasteSpecial, [this] {
        m_editor.clipboardCommands().PasteCommand(ClipboardCommands::PasteMode::Special);
    });
    connectCommand(MenuDelete, [this] { m_editor.deleteCommands().DeleteCommand(); });
    connectCommand(MenuDuplicate, [this] { m_editor.clipboardCommands().DuplicateCommand(); });
    connectCommand(MenuFind, [this] { m_editor.find().FindCommand(); });
    connectCommand(MenuFindNext, [this] { m_editor.find().FindNextCommand(); });
    connectCommand(MenuPrint, [this] { m_editor.printing().PrintCommand(); });
    connectCommand(MenuOptions, [this] { m_editor.optionsCommands().OptionsCommand(); });
    connectCommand(MenuHelpCmd, [this] { m_editor.helpCommands().HelpCommand(); });
    connectCommand(MenuAbout, [this] { m_editor.helpCommands().AboutCommand(); });
    connectCommand(MenuRevisions, [this] { m_editor.helpCommands().RevisionsCommand(); });
    // MenuLogCommunication and MenuViewLog are the tool's, connected when it binds.

    connect(CtrlObjList, &ObjectListBox::keyReleased, this, [this](QKeyEvent *key) {
        ListKeyUp(designKeyCode(key->key(), key->modifiers()), designShiftState(key->modifiers()));
    });
    connect(CtrlObjList, &ObjectListBox::mousePressed, this, [this](Qt::MouseButton b) { listMouseDown(b); });
    connect(CtrlObjList, &ObjectListBox::mouseReleased, this, [this](Qt::MouseButton b) { listMouseUp(b); });
    connectCommand(ButtonUndo, [this] { m_editor.editCycle().UndoCommand(); });
    // The Edit menu's Undo and Redo name what they do for the field that has the
    // focus: they are named again when the focus moves and when the menu opens.
    // The editor is the connection's context, ended with the window: the
    // window's widgets outlive it.
    connect(qApp, &QApplication::focusChanged, &m_editor, [this] { m_editor.history().updateCommands(); });
    connect(MenuEdit, &QMenu::aboutToShow, this, [this] { m_editor.history().updateCommands(); });
    // Another instance took over the document: this one ends.
    connect(&m_editor, &ObjectEditor::exitRequested, this, [this] { m_lifecycle.ExitCommand(); });
    connect(CtrlAttrName, &QLineEdit::textChanged, this, [this] { m_editor.editCycle().NameChanged(); });
    connect(CtrlAttrDescription, &QPlainTextEdit::textChanged, this,
            [this] { m_editor.editCycle().FieldChanged(CtrlAttrDescription); });
    connect(CtrlAttrSpread, &AttributeGrid::fieldChanged, this,
            [this](QWidget *control, const QString &change) {
                m_editor.editCycle().FieldChanged(control, change);
            });
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_editor.windowLayout().LayoutWindow();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_editor.windowLayout().LayoutWindow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Not while a save or a long operation runs: the save question would run inside it.
    if (m_editor.status().isBusy() || m_lifecycle.CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The unload that follows an accepted close request.
    m_lifecycle.EndProgram();
}
