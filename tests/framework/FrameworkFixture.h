/*
 * Builds an ObjectEditor on plain widgets, with a TestTool answering its hooks, so that a test can
 * run editor commands without a real window layout. The constructor fills in the tool's
 * descriptor, binds the widgets and then opens the document, which reads the given records through
 * the tool. A test then moves in the list with click or select, runs a command, and compares the
 * list rows, the list's selection and the editor's own flags. Row and object indexes agree: row 0
 * is the empty row and objects start at 1.
 */
#pragma once
// An editor bound to bare widgets, with the test tool and a document of objects.

#include "TestTool.h"
#include "framework/window/ObjectEditor.h"

#include "desktop/messages/MessageSeam.h"
#include "framework/document/Document.h"
#include "framework/editing/EditMode.h"
#include "framework/editing/FrameworkControls.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

struct FrameworkFixture {
    // A Win: folder of its own: editors of other tests running at the same time
    // answer under another instance name.
    TestSupport::Folders folders;
    QWidget window;
    // The window owns the list, buttons and line edit as their parent and deletes them, so the
    // fixture needs no destructor.
    QListWidget *list = new QListWidget(&window);
    QPushButton *enter = new QPushButton(&window);
    QPushButton *undo = new QPushButton(&window);
    QLineEdit *name = new QLineEdit(&window);
    QPushButton *setAsDefault = new QPushButton(&window);
    QAction statusLine, menuUndo, menuReadOnly, menuPrint, menuSave, menuDelete, menuRename;
    QMenu menuEdit, menuTools;
    // Declared after the widgets and actions it is bound to, so it is destroyed before them. The
    // tool follows because it is built from the editor.
    ObjectEditor editor;
    TestTool tool{editor};

    static constexpr const char *Document = "Win:\\VEZuzi.Ini";

    // Objects as records; the document is opened when `open` is true.
    explicit FrameworkFixture(const QList<ObjectRecord> &objects = {}, bool open = true)
    {
        MessageSeam::clear();
        // The default mode keeps a single row selected, while click() selects several one after
        // the other.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ToolAccess access = editor.toolAccess();
        access.descriptor.toolTitle = QStringLiteral("Zaderadododar Ezaz");
        access.descriptor.kindSingular = QStringLiteral("Communication Channel");
        access.descriptor.proposeDefaultNames = 1;
        access.descriptor.clipboardSection = QStringLiteral("Communication Device");
        // The position is the field number of a record, and the title is the key in clipboard
        // text: field 4 is written as "Attribute1=". Entry 0 is empty because fields count from 1.
        access.descriptor.columnTitle = {"",           "Name",       "Type",       "Description",
                                         "Attribute1", "Attribute2", "Attribute3", "Attribute4",
                                         "Attribute5", "Attribute6"};
        FrameworkControls c;
        c.mainWindow = &window;
        c.objList = list;
        c.buttonEnter = enter;
        c.buttonUndo = undo;
        c.attrName = name;
        c.statusLine = &statusLine;
        c.menuUndo = &menuUndo;
        c.menuReadOnly = &menuReadOnly;
        c.menuPrint = &menuPrint;
        c.menuDelete = &menuDelete;
        c.documentList = {&menuEdit, &menuTools};
        c.writeList = {&menuDelete, &menuRename, &menuSave, setAsDefault};
        editor.bindControls(c);
        window.setWindowTitle(QStringLiteral("Zaderadododar Ezaz"));
        editor.selection().ClearObjectList();
        editor.editCycle().SetEditMode(EditMode::New);
        // Must come before OpenDocument, since ReadConfiguration copies these records into the
        // editor's objects.
        tool.document = objects;
        if (open) {
            bool readOnly = false;
            editor.document().OpenDocument(QString::fromLatin1(Document), readOnly);
        }
        // Drops what the setup caused, so a test sees its own events. The other counters stay:
        // reads already includes the opening.
        tool.events.clear();
        tool.eventTexts.clear();
    }

    static QList<ObjectRecord> named(const QStringList &names)
    {
        QList<ObjectRecord> records;
        for (const QString &n : names)
            records << TestTool::record(n);
        return records;
    }

    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    QList<int> listSelection() const
    {
        QList<int> rows;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected())
                rows << i;
        }
        return rows;
    }

    QList<int> flagged() const
    {
        QList<int> rows;
        // Up to and including count, because index 0 is the empty row and the last object has the
        // index count.
        for (int i = 0; i <= editor.objects().count; ++i) {
            if (editor.selection().isSelected(i))
                rows << i;
        }
        return rows;
    }

    // The user moves in the list: the list's own selection changes first, then
    // the window's handlers resolve a pending edit and read the selection.
    bool click(const QList<int> &rows, int focus)
    {
        list->clearSelection();
        for (int r : rows)
            list->item(r)->setSelected(true);
        // NoUpdate moves the focus row alone; without it the rows selected just before would be
        // replaced by this one.
        list->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
        if (editor.editCycle().ResolvePendingEdit())
            return false;
        editor.selection().ReadListSelection();
        return true;
    }

    // The last row given becomes the focus row, so {2, 1} puts it on 1. With no rows it goes to
    // the empty row 0.
    void select(const QList<int> &rows) { click(rows, rows.isEmpty() ? 0 : rows.last()); }
};
