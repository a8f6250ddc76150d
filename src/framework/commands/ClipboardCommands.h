#pragma once
// Copy, Paste, Paste Special and Duplicate of objects, as the clipboard text of
// ClipboardText.h: one profile section per object, named by the descriptor's
// clipboard section name, with the parameters named by the column titles ("Name",
// "Type", "Description", "Attribute1".."Attribute6"), only those that are not
// empty. The tool hears of each object copied and pasted (Copied, CopyStart,
// PasteStart, ForeignSection, Paste) while the text is built and read.
//
// With the focus in an editing field of the main window (FieldFocused) Copy and
// Paste act on the field's text, except that Paste pastes objects whenever the
// clipboard text begins with an object section. Cut and Delete share the rule.
//
// A pasted text may also hold "CopyFile" sections (PastedFileCopy). Since any
// program can put text on the clipboard, the paste lists every file copy first
// and copies files only when the user agrees.

#include "model/ObjectList.h"
#include "model/ObjectRecord.h"

#include <QPointer>
#include <QString>

class EditCycle;
class ObjectOperations;
class ObjectSelection;
class ProfileSection;
class ProfileTree;
class QListWidget;
class QPushButton;
class QWidget;
class StatusLine;
class ToolLink;
class UndoHistory;
struct ClipboardFormat;
struct ToolDescriptor;
struct TypeCatalogue;

class ClipboardCommands {
public:
    // The window's controls that the clipboard commands look at: the main window and
    // the two controls that are no editing field.
    struct Controls {
        const QPointer<QWidget> &mainWindow;
        const QPointer<QListWidget> &objList;
        const QPointer<QPushButton> &buttonEnter;
    };

    enum class PasteMode {
        Plain = 0,   // the names as read
        Special = 1,   // a new name asked for each object
        Duplicate = 2,   // a new name proposed by the tool for each object
    };

    // Copies the objects selected in `selection` through `pane`; pastes through
    // `pane` and `objectOps`, one step of `history`, with the progress in `status`.
    // A pending edit in `editCycle` is settled first.
    ClipboardCommands(const ObjectList &objects, PaneRecord &pane, ObjectSelection &selection,
                      ObjectOperations &objectOps, EditCycle &editCycle, UndoHistory &history,
                      StatusLine &status, const ToolLink &tool, const ToolDescriptor &descriptor,
                      const TypeCatalogue &catalogue, Controls controls)
        : m_objects(objects),
          m_pane(pane),
          m_selection(selection),
          m_objectOps(objectOps),
          m_editCycle(editCycle),
          m_history(history),
          m_status(status),
          m_tool(tool),
          m_descriptor(descriptor),
          m_catalogue(catalogue),
          m_controls(controls)
    {
    }

    // The main window is active and the focus is neither on the Enter button nor
    // on the object list: a command acts on the focused field's text.
    bool FieldFocused() const;

    // True when something was copied or the focus was in a field.
    bool CopyCommand();
    // The clipboard text of the selected objects; false (after the selection
    // message) when none is selected. The pane holds the last one copied afterwards.
    bool CopySelectedObjects();
    // The clipboard text of the object held in the pane.
    QString ObjectClipboardText();

    void PasteCommand(PasteMode mode);
    // Adds the objects of the clipboard text and runs its file copies. Objects added
    // before a failure stay; afterwards the pasted objects alone are selected.
    void PasteObjects(PasteMode mode);
    void DuplicateCommand();

    // The message of a clipboard text that holds no objects.
    static QString notPastedText();

private:
    enum class Walk { Continue, End };
    // What one paste remembers from section to section.
    struct PasteState {
        bool foreignAccepted = false;
        bool objectsMet = false;
    };

    // The format of the objects' text, from the descriptor.
    ClipboardFormat format() const;
    void setClipboardText(const QString &text);
    QString clipboardText() const;
    // Lists the text's file copies and asks whether to make them: `copyFiles` is
    // the answer; false when the user cancels the whole paste.
    bool askFileCopies(const ProfileTree &profile, bool &copyFiles);
    Walk pasteObject(ProfileSection &section, PasteMode mode, PasteState &state);

    const ObjectList &m_objects;
    PaneRecord &m_pane;
    ObjectSelection &m_selection;
    ObjectOperations &m_objectOps;
    EditCycle &m_editCycle;
    UndoHistory &m_history;
    StatusLine &m_status;
    const ToolLink &m_tool;
    const ToolDescriptor &m_descriptor;
    const TypeCatalogue &m_catalogue;
    Controls m_controls;
};
