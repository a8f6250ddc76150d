#pragma once
// The editor's main window: the object list on the left, the attribute pane on the
// right, the edit buttons above them and the menu bar. Its handlers do no work of
// their own: each forwards to one operation of the framework, and the tool's own
// controls are connected by the tool when it binds them.
//
// Split by concern:
//   MainWindowControls.cpp  controls, captions, tool tips, access keys, tab order, layout
//   MainWindowFit.cpp       the design layout fitted to the texts in the fonts in use
//   MainWindowMenus.cpp     the menu bar, its items and the status line
//   MainWindow.cpp          the dispatch table: control and menu events to operations
//   MainWindowKeys.cpp      the key preview, the list's keys and mouse, the pop-up menu

#include "attributegrid/AttributeGrid.h"
#include "desktop/KeyCodes.h"
#include "framework/window/EditorLifecycle.h"
#include "framework/window/ObjectEditor.h"
#include "framework/window/ObjectListBox.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class DescriptionArea;
class QPlainTextEdit;
class QPushButton;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The editor behind the window, to read: its records and the state of its
    // concerns. Its commands run from the window's controls.
    const ObjectEditor &editor() const { return m_editor; }
    // What the tool plugged into the window works with.
    ToolAccess toolAccess() { return m_editor.toolAccess(); }
    // The options the commands read: the Options dialog sets them, a test may set
    // them directly.
    EditorOptions &options() { return m_editor.options(); }
    // The unsaved changes kept for a crash, for a test to have them kept at once.
    DocumentRecovery &recovery() { return m_editor.recovery(); }
    EditorLifecycle &lifecycle() { return m_lifecycle; }
    // The tool that makes the framework an editor of something; set before load().
    void setTool(ToolHooks *tool) { m_editor.setTool(tool); }

    // The load of the window: the start-up sequence. `commandLine` is the program's
    // command-line text without the program name.
    void load(const QString &commandLine) { m_lifecycle.startUp(commandLine); }

    // ---- Keyboard and mouse ----
    // Sees every key pressed in the window before the focused control. Sets the
    // key code to 0 when the key is not to be passed on.
    void MainKeyDown(int &keyCode, ShiftState shift);
    // A key released in the object list, after the list moved its selection.
    void ListKeyUp(int keyCode, ShiftState shift);
    void listMouseDown(Qt::MouseButton button);
    void listMouseUp(Qt::MouseButton button);
    // The Edit menu as the object list's pop-up menu.
    void ShowEditMenu();

    // Connects a menu item to its command. A shortcut of a connected item takes
    // precedence over the focused control's own use of the key while the item can
    // be reached, as menu accelerators do.
    void connectCommand(QAction *item, std::function<void()> command);
    // Connects a button's click to its command. Neither kind starts while a long
    // operation runs, except the item that stops it.
    void connectCommand(QAbstractButton *button, std::function<void()> command);

    // Sets a label's, button's or check box's caption and tool tip; the caption
    // without its access-key mark becomes the accessible name (for a label, also
    // that of the control it names).
    static void setCaption(QWidget *control, const QString &caption, const QString &toolTip = {});
    // The client area's design size in pixels.
    static QSize designClientSize();
    // A control's design rectangle in pixels (its parent's coordinates); the
    // property keeps it in twips.
    static constexpr const char *DesignRectProperty = "zezDesignRect";
    static QRect designRect(const QWidget *control);
    // Lays the window out at its design size, fitted to the texts its controls
    // show in the fonts in use (MainWindowFit.cpp); the window takes that size.
    // Runs at the load, once the tool has given the window its texts.
    void fitDesignLayout();

    // The window's control, menu or menu item of that object name (CtrlObjList,
    // ButtonEnter, MenuSave, ...), as the type it has. The names are fixed when
    // the window is built: a name it does not have, or a wrong type, is a fault of
    // the caller and ends the program with a message that names it.
    template <typename T> T *control(const char *name) const
    {
        const QString objectName = QString::fromLatin1(name);
        T *found = qobject_cast<T *>(m_builtControls.value(objectName).data());
        if (!found)
            found = findChild<T *>(objectName);   // added after the window was built
        if (!found)
            qFatal("The main window has no %s named %s", T::staticMetaObject.className(), name);
        return found;
    }

protected:
    void closeEvent(QCloseEvent *event) override;
    // The window's layout: on every resize, and when it is minimised, maximised or
    // restored (which need not come with a resize).
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void setTabOrder();
    void createMenus();
    void connectCommands();
    // The framework's references to the controls it drives, and its lists of the
    // controls enabled while a document is open and while it can be saved.
    void bindFrameworkControls();

    bool previewKeyPress(QKeyEvent *event);
    bool menuShortcutTakesKey(QKeyEvent *event) const;
    bool pressDefaultOrCancelButton(QKeyEvent *event);

    // ---- Controls (each member bears the control's object name) ----
    QLabel *LabelObjList = nullptr;
    ObjectListBox *CtrlObjList = nullptr;
    QWidget *CtrlAttrPane = nullptr;
    QLabel *LabelAttr = nullptr;
    QLineEdit *CtrlAttrName = nullptr;
    QLabel *LabelAttrType = nullptr;
    QComboBox *CtrlAttrType = nullptr;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *CtrlAttrDescription = nullptr;
    AttributeGrid *CtrlAttrSpread = nullptr;
    DescriptionArea *CtrlAttrHelp = nullptr;
    QPushButton *ButtonEnter = nullptr;
    QPushButton *ButtonUndo = nullptr;
    QPushButton *ButtonSetAsDefault = nullptr;
    QPushButton *ButtonRoutingTool = nullptr;
    QCheckBox *CtrlParaServer = nullptr;
    QFrame *Frame1 = nullptr;

    // ---- Menus ----
    QMenu *MenuFile = nullptr;
    QAction *MenuSave = nullptr;
    QAction *MenuReadOnly = nullptr;
    QAction *MenuFileBar1 = nullptr;
    QAction *MenuPrint = nullptr;
    QAction *MenuFileBar2 = nullptr;
    QAction *MenuExit = nullptr;

    QMenu *MenuEdit = nullptr;
    QAction *MenuUndo = nullptr;
    QAction *MenuRedo = nullptr;
    QAction *MenuEditBar1 = nullptr;
    QAction *MenuCut = nullptr;
    QAction *MenuCopy = nullptr;
    QAction *MenuPaste = nullptr;
    QAction *MenuPasteSpecial = nullptr;
    QAction *MenuDelete = nullptr;
    QAction *MenuDuplicate = nullptr;
    QAction *MenuEditBar2 = nullptr;
    QAction *MenuSelectAll = nullptr;
    QAction *MenuSelectPrevious = nullptr;
    QAction *MenuSelectNext = nullptr;
    QAction *MenuEditBar3 = nullptr;
    QAction *MenuFind = nullptr;
    QAction *MenuFindNext = nullptr;
    QAction *MenuRename = nullptr;

    QMenu *MenuTools = nullptr;
    QAction *MenuOptions = nullptr;
    QAction *MenuToolsBar2 = nullptr;
    QAction *MenuLogCommunication = nullptr;
    QAction *MenuViewLog = nullptr;

    QMenu *MenuHelp = nullptr;
    QAction *MenuHelpCmd = nullptr;
    QAction *MenuHelpBar1 = nullptr;
    QAction *MenuAbout = nullptr;
    QAction *MenuRevisions = nullptr;

    QAction *CtrlStatusLine = nullptr;

    ObjectEditor m_editor;
    EditorLifecycle m_lifecycle;
    // The named controls, menus and menu items of the built window, by name: the
    // tool asks for dozens of them at the start, and a search of the window's
    // objects for each costs more than one walk through them.
    QHash<QString, QPointer<QObject>> m_builtControls;
    QList<QAction *> m_commandItems;
    // A mouse press began in the object list.
    bool m_listMousePressed = false;
};
