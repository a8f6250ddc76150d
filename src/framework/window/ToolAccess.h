#pragma once
// What a tool plugged into the editor works with: the records it fills and reads,
// and the concerns whose operations it calls. The editor hands it to the tool
// (ObjectEditor::toolAccess); its other commands, its controls and its options
// stay the window's.

#include "model/ObjectRecord.h"

class Document;
class EditCycle;
class ObjectOperations;
class ObjectSelection;
class PrintCommands;
class UndoHistory;
struct DriverSettings;
struct ObjectList;
struct ToolDescriptor;
struct TypeCatalogue;

struct ToolAccess {
    // The records shared with the tool, which reads and writes them.
    ToolDescriptor &descriptor;
    DriverSettings &settings;
    ObjectList &objects;
    PaneRecord &pane;
    TypeCatalogue &catalogue;

    // The concerns whose operations the tool calls.
    ObjectSelection &selection;   // the list's rows and the selection
    const ObjectOperations &objectOps;   // free names
    EditCycle &editCycle;   // the Enter step, the edit mode, the selection's count
    UndoHistory &history;   // the steps of the tool's own changes
    Document &document;   // the save question and Save
    PrintCommands &printing;   // the lines of a printed object
};
