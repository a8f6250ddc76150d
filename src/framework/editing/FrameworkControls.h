#pragma once
// The window's controls that the framework drives, each once. The main window
// fills the record whole when it is built (MainWindow::bindFrameworkControls) and
// hands it to the editor, which keeps it. Each concern sees only the few it drives:
// its own Controls (ObjectSelection::Controls, EditCycle::Controls, ...) refers to
// them in the editor's record, so that they reach the concerns built before the
// window's controls. Any of them may be null (a test without a window). The tool's
// own controls are not here: the tool takes them up in BindControls.

#include <QList>
#include <QObject>
#include <QPointer>

class AttributeGrid;
class DescriptionArea;
class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

struct FrameworkControls {
    QPointer<QWidget> mainWindow;   // FormMain
    QPointer<QListWidget> objList;   // CtrlObjList
    QPointer<QPushButton> buttonEnter;   // ButtonEnter
    QPointer<QPushButton> buttonUndo;   // ButtonUndo
    QPointer<QAction> statusLine;   // CtrlStatusLine
    QPointer<QLineEdit> attrName;   // CtrlAttrName
    QPointer<AttributeGrid> attrSpread;   // CtrlAttrSpread
    QPointer<DescriptionArea> attrHelp;   // CtrlAttrHelp, the description area under the grid
    QPointer<QAction> menuDelete;   // MenuDelete
    QPointer<QAction> menuPrint;   // MenuPrint
    QPointer<QAction> menuReadOnly;   // MenuReadOnly
    QPointer<QAction> menuUndo;   // MenuUndo
    QPointer<QAction> menuRedo;   // MenuRedo
    // Enabled while a document is open (menus, actions or widgets).
    QList<QPointer<QObject>> documentList;
    // Disabled while the document is read-only.
    QList<QPointer<QObject>> writeList;
};
