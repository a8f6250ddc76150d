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
    // Enabled while a document is open (menus, actions or widgets).
    QList<QPointer<QObject>> documentList;
    // Disabled while the document is read-only.
    QList<QPointer<QObject>> writeList;
};

// The edit cycle's modes.
enum class EditMode { New = 1, Change = 2, Rename = 3, Add = 4, Filling = 5 };

class VEZezi : public QObject {
    Q_OBJECT
public:
    explicit VEZezi(QObject *parent = nullptr);

    void setTool(ToolHooks *tool) { m_tool = tool; }
    ToolHooks *tool() const { return m_tool; }

    // ---- Plain records shared with the tool ----
    ToolDescriptor descriptor;
    DriverSettings settings;
    ObjectList objects;
    PaneRecord pane;
    FrameworkControls controls;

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

    // ---- Object operations ----
    // Index 1..count of the object with that name (letter case ignored), or 0.
    int FindName(const QString &name) const;
    // `name` when no object has it; otherwise the name with its number part
    // counted up until it is free (Channel1 -> Channel2, Spare -> Spare1).
    QString UniqueName(const QString &name) const;

private:
    ToolHooks *m_tool = nullptr;
};
