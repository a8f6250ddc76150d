#pragma once
// The framework's document state and operations. One object per editor; the main
// window owns it, and a test can build a fresh one.
//
// The framework edits "objects" and knows nothing about what they are: the tool
// plugs in through ToolHooks and fills the descriptor and the catalogue.

#include "framework/ToolHooks.h"
#include "framework/VEZeziRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <array>

class QAction;
class QDialog;
class InstanceListener;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QWidget;
class VEZeziSpread;

// References to the window's controls that the framework drives; handed over by
// the tool's BindControls. Any of them may be null (a test without a window).
struct FrameworkControls {
    QPointer<QWidget> mainWindow;
    QPointer<QDialog> formOptions;
    QPointer<QListWidget> objList;
    QPointer<QPushButton> buttonEnter;
    QPointer<QAction> statusLine;
    QPointer<QLineEdit> attrName;
    QPointer<VEZeziSpread> attrSpread;
    QPointer<QAction> menuDelete;
    QPointer<QAction> menuPrint;
    QPointer<QMenu> menuEdit;
    QPointer<QAction> menuReadOnly;
    // Addressed by name in the window; enabled while an edit is in progress.
    QPointer<QPushButton> buttonUndo;
    QPointer<QAction> menuUndo;
    // Enabled while a document is open (menus, actions or widgets).
    QList<QPointer<QObject>> documentList;
    // Disabled while the document is read-only.
    QList<QPointer<QObject>> writeList;
};

// The four user options (the options dialog reads and writes them).
struct EditorOptions {
    bool optionDelete = true;
    bool optionPrintDefault = false;
    bool optionChangeSelNext = false;
    bool optionMinimizeOnUse = true;
};

// The edit cycle's modes.
enum class EditMode { New = 1, Change = 2, Rename = 3, Add = 4, Filling = 5 };

class VEZezi : public QObject {
    Q_OBJECT
public:
    explicit VEZezi(QObject *parent = nullptr);
    ~VEZezi() override;

    void setTool(ToolHooks *tool) { m_tool = tool; }
    ToolHooks *tool() const { return m_tool; }

    // ---- Plain records shared with the tool ----
    ToolDescriptor descriptor;
    DriverSettings settings;
    ObjectList objects;
    PaneRecord pane;
    TypeCatalogue catalogue;
    FrameworkControls controls;
    EditorOptions options;

    // ---- Selection ----
    std::array<bool, ObjectList::Capacity + 1> selectionFlags{};
    int selectedCount = 0;
    // The object the running command works on (delete, print, ...).
    int currentObject = 0;

    // ---- Document ----
    EditMode editMode = EditMode::New;
    bool modified = false;
    bool readOnlyMode = false;
    QString documentPath = MixedValue;   // "..." while no document is open
    bool abortRequested = false;
    // True while a long operation runs (between StatusShow and StatusHide): the
    // window's handlers start no other command meanwhile.
    bool busy = false;
    // Add mode: the name field holds a typed or proposed name.
    bool nameTyped = false;
    // Set when OpenDocument found another instance showing the document and
    // brought it to the front; this instance is to end (see exitRequested).
    bool instanceHandedOver = false;

    // ---- The object list control ----
    // Empties the list and the selection; row 0 (the empty line) is added again.
    void ClearObjectList();
    // Appends a row at the end of the list.
    void AddListRow(const QString &text);
    // Rewrites the text of row `row`.
    void SetListRow(int row, const QString &text);
    // The list's current row, -1 when there is none.
    int focusRow() const;
    void setFocusRow(int row);
    // Switches the list's drawing off and on around a run of changes.
    void SetListDrawing(bool on);

    // ---- Object operations ----
    // > 0: the object with that name (letter case ignored); <= 0: minus the
    // position where a new object goes (right after the focus row).
    int FindName(const QString &name) const;
    // The name, or the fallback when it is empty, made free by counting up its
    // number part: Channel1 -> Channel2, Port -> Port1, Line09 -> Line10.
    QString UniqueName(const QString &name, const QString &fallback) const;
    void StoreObject(int index);
    void LoadPaneFrom(int index);
    void InsertObject(int position);
    void RemoveObject(int index);
    // Settles the pane's name for an object to be added: the position, or 0 when
    // refused (capacity, or a name conflict the user gave up on).
    int NewObjectName();

    // ---- Selection and the status line ----
    void SelectRow(int row);
    void DeselectRow(int row);
    void DeselectAll();
    void ReadListSelection();
    void ShowSelection();
    void SelectAllCommand();
    void SelectNextCommand();
    void SelectPreviousCommand();
    void StatusShow();
    // Shows progress and lets pending events run; false once a stop was asked for.
    bool StatusText(const QString &text);
    void StatusHide();
    // Asks a running long operation to stop (Esc while the status line shows).
    void RequestAbort();

    // ---- Edit cycle ----
    void SetEditMode(EditMode mode);
    void UpdateEnterEnabled();
    void FieldChanged(QWidget *control);
    void NameChanged();
    void RenameCommand();
    void EnterCommand();
    void UndoCommand();
    // True: the caller must not go on.
    bool ResolvePendingEdit();
    // kind 1: one or more selected; 2: exactly one. Returns SelectedCount, after a
    // notice when the check fails.
    int CheckSelectionCount(int kind);

    // ---- Document ----
    bool OpenDocument(const QString &name, bool &readOnly);
    void CloseDocument();
    void SaveCommand();
    void ReadOnlyCommand();
    void SetDocumentState(bool readOnly, const QString &name);
    void SetDocumentName(const QString &name);
    QString DocumentCaption(const QString &name, bool readOnly) const;
    // 0 stop, 1 nothing to save, 2 saved, 3 the user chose not to save.
    int AskToSave();

    // The caption under which this editor answers another instance; empty while
    // it does not take part (no document).
    QString instanceCaption() const;

signals:
    // Another instance took over the document (OpenDocument): the window runs
    // ExitCommand.
    void exitRequested();

private:
    // The list control's view of the selection (the flags when no list is bound).
    bool listRowSelected(int row) const;
    int listSelectedCount() const;
    void setListRowSelected(int row, bool on);
    QString enterCaption(EditMode mode) const;
    void raiseMainWindow();
    bool eventFilter(QObject *watched, QEvent *event) override;

    InstanceListener *m_instance = nullptr;
    QString m_enterCaption;
    ToolHooks *m_tool = nullptr;
    int m_focusRow = -1;   // used while no list control is bound
};

// Looks for a running editor of this user whose window has the title; when one
// answers, it restores and raises its window and the result is true.
bool ActivateWindowTitled(const QString &title);
