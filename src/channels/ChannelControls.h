#pragma once
// The main window's controls that the channel layer binds: the ones it hands on to
// the framework, the ones of the framework's enable lists, and the tool's own. The
// window fills this before InitTool; any entry may stay null (a test binds bare
// widgets or none at all).

#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class AttributeGrid;
class DescriptionArea;

struct ChannelControls {
    // Handed to the framework.
    QPointer<QWidget> mainWindow;   // MainWindow
    QPointer<QDialog> formOptions;   // FormOptions
    QPointer<QListWidget> objList;   // CtrlObjList
    QPointer<QPushButton> buttonEnter;   // ButtonEnter
    QPointer<QAction> statusLine;   // CtrlStatusLine
    QPointer<QLineEdit> attrName;   // CtrlAttrName
    QPointer<AttributeGrid> attrSpread;   // CtrlAttrSpread
    QPointer<QAction> menuDelete;   // MenuDelete
    QPointer<QAction> menuPrint;   // MenuPrint
    QPointer<QMenu> menuEdit;   // MenuEdit
    QPointer<QAction> menuReadOnly;   // MenuReadOnly

    // Further entries of the document list and the write list.
    QPointer<QMenu> menuTools;   // MenuTools
    QPointer<QAction> menuCut;   // MenuCut
    QPointer<QAction> menuDuplicate;   // MenuDuplicate
    QPointer<QAction> menuPaste;   // MenuPaste
    QPointer<QAction> menuPasteSpecial;   // MenuPasteSpecial
    QPointer<QAction> menuRename;   // MenuRename
    QPointer<QAction> menuSave;   // MenuSave
    QPointer<QPushButton> buttonSetAsDefault;   // ButtonSetAsDefault
    QPointer<QAction> menuLogCommunication;   // MenuLogCommunication

    // The tool's own.
    QPointer<QComboBox> attrType;   // CtrlAttrType
    QPointer<QPlainTextEdit> attrDescription;   // CtrlAttrDescription
    QPointer<QCheckBox> paraServer;   // CtrlParaServer
    QPointer<DescriptionArea> attrHelp;   // CtrlAttrHelp
};
