#pragma once
// The channel layer's part of the main window: the texts of the controls that
// speak of channels, and the binding of the tool's controls and commands.

class MainWindow;
class ObjectEditor;

// Captions, access keys and tool tips of the tool's controls on the window.
void dressWindow(MainWindow &window);

class ChannelTool;
class EditorLifecycle;
struct ChannelControls;

// The window's controls as the tool binds them.
ChannelControls controlsOf(MainWindow &window);
// Dresses the window, hands its controls to the tool and connects the tool's
// controls to the tool's commands. Runs before the window's load.
void bindWindow(ChannelTool &tool, MainWindow &window);

// The routing tool: the save question, then the companion program, started with
// the window's id so that it hands the focus back when it ends.
void routingToolCommand(EditorLifecycle &startup, ObjectEditor &editor);
