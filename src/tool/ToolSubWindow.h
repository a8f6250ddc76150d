#pragma once
// The channel layer's part of the main window: the texts of the controls that
// speak of channels, and the binding of the tool's controls and commands.

class FormMain;

// Captions, access keys and tool tips of the tool's controls on the window.
void DressWindow(FormMain &window);
