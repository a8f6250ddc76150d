#pragma once
// The main window's controls that the channel tool works with: its own, which show
// and edit what only the tool knows, and those of the framework's that it fills or
// sends the focus to. The window's binding fills this before InitTool, and
// BindControls ties the tool's own to its operations; any entry may stay null (a
// test binds bare widgets or none at all). The framework's controls are the
// window's to hand over (FrameworkControls).

#include <QPointer>

class AttributeGrid;
class DescriptionArea;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QWidget;

struct ChannelControls {
    // The framework's, used by the tool too.
    QPointer<QWidget> mainWindow;   // MainWindow: the owner of the log dialog
    QPointer<QListWidget> objList;   // CtrlObjList: after the grid in the Tab order
    QPointer<QLineEdit> attrName;   // CtrlAttrName
    QPointer<AttributeGrid> attrSpread;   // CtrlAttrSpread

    // The tool's own.
    QPointer<QComboBox> attrType;   // CtrlAttrType
    QPointer<QPlainTextEdit> attrDescription;   // CtrlAttrDescription
    QPointer<QCheckBox> paraServer;   // CtrlParaServer
    QPointer<DescriptionArea> attrHelp;   // CtrlAttrHelp
};
