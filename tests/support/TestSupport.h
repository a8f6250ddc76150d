#pragma once
// Shared helpers of the test executables: the scripted message boxes of the window
// layers, and the file helpers of FileSupport.h.

#include "support/FileSupport.h"

#include <QString>
#include <QStringList>

namespace TestSupport {

// Puts message boxes, prompts and dialogs into scripted mode for the whole test
// executable: an unexpected box fails the running test with its text.
void scriptMessages();

// Queues the answers for the boxes to come, by the button's name: "Yes", "No",
// "Cancel", "Ok" or "Retry"; "text:..." answers a prompt with the text after the colon.
void queueAnswers(const QStringList &answers);

}   // namespace TestSupport
