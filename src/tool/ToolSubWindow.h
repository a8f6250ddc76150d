#pragma once
// The channel layer's part of the main window: the texts of the controls that
// speak of channels, and the binding of the tool's controls and commands.

class FormMain;
class VEZezi;

// Captions, access keys and tool tips of the tool's controls on the window.
void DressWindow(FormMain &window);

class ToolSub;
class VEZeziStartup;
struct ToolControls;

// The window's controls as the tool binds them.
ToolControls ControlsOf(FormMain &window);
// Dresses the window, hands its controls to the tool and connects the tool's
// controls to the tool's commands. Runs before the window's load.
void BindWindow(ToolSub &tool, FormMain &window);

// The routing tool: the save question, then the companion program, started with
// the window's id so that it hands the focus back when it ends.
void RoutingToolCommand(VEZeziStartup &startup, VEZezi &ezi);
