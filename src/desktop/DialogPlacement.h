#pragma once
// Where the editor's own dialogs appear: beside the main window, on the screen.

class QDialog;
class QWidget;

// Shows a dialog modally, owned by the main window, its top-left corner 200 twips
// right of and 400 twips below the main window's; moved back onto the screen
// where it would stick out beyond the right or bottom edge. Returns the dialog's
// result (QDialog::Accepted or Rejected). The dialog goes through the message
// seam, so that a test scripts it like a box.
int ShowModalBeside(QDialog &dialog, QWidget *mainWindow);
