#pragma once
// References to the window's controls that the framework drives; handed over by
// the tool's BindControls. Any of them may be null (a test without a window).

#include <QList>
#include <QObject>
#include <QPointer>

class AttributeGrid;
class QAction;
class QDialog;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QWidget;

struct FrameworkControls {
    QPointer<QWidget> mainWindow;
    QPointer<QDialog> formOptions;
    QPointer<QListWidget> objList;
    QPointer<QPushButton> buttonEnter;
    QPointer<QAction> statusLine;
    QPointer<QLineEdit> attrName;
    QPointer<AttributeGrid> attrSpread;
    QPointer<QAction> menuDelete;
    QPointer<QAction> menuPrint;
    QPointer<QMenu> menuEdit;
    QPointer<QAction> menuReadOnly;
    // Addressed by name in the window; enabled while an edit is in progress.
    QPointer<QPushButton> buttonUndo;
    QPointer<QAction> menuUndo;
    // Redo: enabled while a step taken back can be done again.
    QPointer<QAction> menuRedo;
    // Enabled while a document is open (menus, actions or widgets).
    QList<QPointer<QObject>> documentList;
    // Disabled while the document is read-only.
    QList<QPointer<QObject>> writeList;
};
