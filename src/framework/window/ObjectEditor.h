#pragma once
// The generic editor behind the main window: the document's records, shared with
// the tool, and the objects that work on them, one per concern. One per editor;
// the main window owns it, and a test can build a fresh one.
//
// The framework edits "objects" and knows nothing about what they are: the tool
// plugs in through ToolHooks and fills the descriptor and the catalogue.
//
//   ObjectSelection   the object list control and the selection, merged into the pane
//   ObjectOperations  finding, naming, storing, inserting and removing objects
//   EditCycle         New, Change, Rename and Add: Enter, Undo, the pending edit
//   UndoHistory       the steps of the changes made, Undo and Redo of them
//   Document          open, close, save, read-only, the save question, the file
//                     followed as other programs change it
//   DocumentRecovery  the unsaved changes kept for a crash, and offered back
//   StatusLine        progress of long operations and their stop request
//   ClipboardCommands Copy, Paste, Paste Special, Duplicate and the clipboard text
//   DeleteCommands    Delete and Cut
//   FindCommands      Find and Find Next, and the remembered search text
//   OptionsCommands   the options dialog
//   HelpCommands      help, About and Revisions, and the help viewer
//   WindowLayout      the window's saved size and its layout on every resize
//   PrintCommands     printing the configuration

#include "framework/commands/ClipboardCommands.h"
#include "framework/commands/DeleteCommands.h"
#include "framework/commands/FindCommands.h"
#include "framework/commands/OptionsCommands.h"
#include "framework/document/Document.h"
#include "framework/document/DocumentRecovery.h"
#include "framework/document/StatusLine.h"
#include "framework/editing/EditCycle.h"
#include "framework/editing/EditorOptions.h"
#include "framework/editing/FrameworkControls.h"
#include "framework/editing/ObjectOperations.h"
#include "framework/editing/ObjectSelection.h"
#include "framework/editing/ToolHooks.h"
#include "framework/editing/ToolLink.h"
#include "framework/editing/UndoHistory.h"
#include "framework/help/HelpCommands.h"
#include "framework/printing/PrintCommands.h"
#include "framework/window/ToolAccess.h"
#include "framework/window/WindowLayout.h"

#include "model/DriverSettings.h"
#include "model/ObjectList.h"
#include "model/ObjectRecord.h"
#include "model/ToolDescriptor.h"
#include "model/TypeCatalogue.h"

#include <QObject>

class ObjectEditor : public QObject {
    Q_OBJECT
public:
    explicit ObjectEditor(QObject *parent = nullptr);
    ~ObjectEditor() override;

    void setTool(ToolHooks *tool) { m_toolLink.setTool(tool); }
    ToolHooks *tool() const { return m_toolLink.tool(); }
    // The tool as the concerns reach it.
    const ToolLink &toolLink() const { return m_toolLink; }
    // The editor as the tool reaches it.
    ToolAccess toolAccess()
    {
        return {m_descriptor, m_settings,  m_objects, m_pane,     m_catalogue, m_selection,
                m_objectOps,  m_editCycle, m_history, m_document, m_printing};
    }

    // ---- The records shared with the tool, to read: the tool changes them
    // through its ToolAccess ----
    const ToolDescriptor &descriptor() const { return m_descriptor; }
    const DriverSettings &settings() const { return m_settings; }
    const ObjectList &objects() const { return m_objects; }
    const PaneRecord &pane() const { return m_pane; }
    const TypeCatalogue &catalogue() const { return m_catalogue; }
    // The window's controls that the concerns drive, filled whole by the window
    // (or a test) once they exist.
    void bindControls(const FrameworkControls &controls) { m_controls = controls; }
    const FrameworkControls &controls() const { return m_controls; }
    // The user's options, read at start-up and set by the Options dialog.
    EditorOptions &options() { return m_options; }
    const EditorOptions &options() const { return m_options; }

    // ---- The concerns ----
    ObjectSelection &selection() { return m_selection; }
    const ObjectSelection &selection() const { return m_selection; }
    ObjectOperations &objectOps() { return m_objectOps; }
    const ObjectOperations &objectOps() const { return m_objectOps; }
    EditCycle &editCycle() { return m_editCycle; }
    const EditCycle &editCycle() const { return m_editCycle; }
    UndoHistory &history() { return m_history; }
    const UndoHistory &history() const { return m_history; }
    Document &document() { return m_document; }
    const Document &document() const { return m_document; }
    DocumentRecovery &recovery() { return m_recovery; }
    StatusLine &status() { return m_status; }
    const StatusLine &status() const { return m_status; }
    ClipboardCommands &clipboardCommands() { return m_clipboardCommands; }
    DeleteCommands &deleteCommands() { return m_deleteCommands; }
    FindCommands &find() { return m_find; }
    const FindCommands &find() const { return m_find; }
    OptionsCommands &optionsCommands() { return m_optionsCommands; }
    HelpCommands &helpCommands() { return m_helpCommands; }
    const HelpCommands &helpCommands() const { return m_helpCommands; }
    WindowLayout &windowLayout() { return m_windowLayout; }
    const WindowLayout &windowLayout() const { return m_windowLayout; }
    PrintCommands &printing() { return m_printing; }
    const PrintCommands &printing() const { return m_printing; }

signals:
    // Another instance took over the document (OpenDocument): the window ends.
    void exitRequested();

private:
    ToolDescriptor m_descriptor;
    DriverSettings m_settings;
    ObjectList m_objects;
    PaneRecord m_pane;
    TypeCatalogue m_catalogue;
    FrameworkControls m_controls;
    EditorOptions m_options;
    ToolLink m_toolLink{m_objects};
    // Each concern holds the records and the other concerns it uses, and the
    // controls it drives; those that hear back from another are given it as a
    // listener after construction.
    ObjectSelection m_selection{m_objects, m_pane, {m_controls.objList}};
    ObjectOperations m_objectOps{
        m_objects, m_pane, m_selection, m_history, m_toolLink, m_descriptor, {m_controls.mainWindow}};
    UndoHistory m_history{m_objects,   m_settings,
                          m_selection, m_document,
                          m_toolLink,  {m_controls.menuUndo, m_controls.menuRedo, m_controls.mainWindow}};
    EditCycle m_editCycle{m_objects,   m_pane,
                          m_selection, m_objectOps,
                          m_history,   m_document,
                          m_toolLink,  m_descriptor,
                          m_options,   {m_controls.buttonEnter, m_controls.buttonUndo, m_controls.attrName}};
    Document m_document{m_selection,
                        m_history,
                        m_editCycle,
                        m_status,
                        m_toolLink,
                        m_descriptor,
                        {m_controls.mainWindow, m_controls.menuReadOnly, m_controls.menuPrint,
                         m_controls.documentList, m_controls.writeList},
                        [this] { emit exitRequested(); }};
    StatusLine m_status{{m_controls.mainWindow, m_controls.statusLine}};
    DocumentRecovery m_recovery{m_document, m_history, m_status, m_toolLink, m_descriptor};
    ClipboardCommands m_clipboardCommands{m_objects,
                                          m_pane,
                                          m_selection,
                                          m_objectOps,
                                          m_editCycle,
                                          m_history,
                                          m_status,
                                          m_toolLink,
                                          m_descriptor,
                                          m_catalogue,
                                          {m_controls.mainWindow, m_controls.objList,
                                           m_controls.buttonEnter}};
    DeleteCommands m_deleteCommands{m_objects,   m_selection,
                                    m_objectOps, m_editCycle,
                                    m_history,   m_clipboardCommands,
                                    m_toolLink,  m_descriptor,
                                    m_options,   {m_controls.objList, m_controls.menuDelete}};
    FindCommands m_find{m_objects,   m_pane,       m_selection,
                        m_editCycle, m_descriptor, {m_controls.mainWindow, m_controls.attrName}};
    OptionsCommands m_optionsCommands{m_options, {m_controls.mainWindow}};
    HelpCommands m_helpCommands{m_descriptor, {m_controls.mainWindow}, m_toolLink};
    WindowLayout m_windowLayout{{m_controls.mainWindow, m_controls.objList, m_controls.attrSpread,
                                 m_controls.attrHelp},
                                m_options,
                                m_helpCommands};
    PrintCommands m_printing{m_objects,  m_pane,       m_document, m_editCycle,           m_status,
                             m_toolLink, m_descriptor, m_options,  {m_controls.menuPrint}};
};
