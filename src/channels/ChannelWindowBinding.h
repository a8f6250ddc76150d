#pragma once
// The channel layer's part of the main window: the texts of the controls that
// speak of channels, the controls handed to the tool and its commands connected.

class Document;
class MainWindow;

// Captions, access keys and tool tips of the tool's controls on the window.
void dressWindow(MainWindow &window);

class ChannelTool;
class EditorLifecycle;
struct ChannelControls;

// The window's controls that the tool works with.
ChannelControls controlsOf(MainWindow &window);
// Dresses the window, hands the tool the controls it works with and connects the
// window's buttons and menu items of the tool's commands. Runs before the window's
// load.
void bindWindow(ChannelTool &tool, MainWindow &window);

// The routing tool: the save question, then the companion program, started with
// the window's id so that it hands the focus back when it ends.
void routingToolCommand(EditorLifecycle &startup, Document &document);
