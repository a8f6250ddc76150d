#pragma once
// The one place where modal boxes and dialogs are shown, and the seam that lets
// tests script them.
//
// Interactive mode (the default): boxes are real Qt message boxes and dialogs
// run their own event loop.
//
// Scripted mode (tests): nothing is shown and nothing waits. A test queues the
// answers it expects to give, in order, and afterwards reads the texts that were
// shown. A box for which no answer is queued reports the failure through the
// handler (a test's failure with the box's text) and takes the cautious answer.

#include "desktop/messages/MessageButton.h"

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace MessageSeam {

// ---- For tests --------------------------------------------------------------
void setScripted(bool scripted);
bool isScripted();
// Answer for the next message box. A notice takes any queued answer; queue
// MessageButton::Ok for it.
void queueAnswer(MessageButton button);
// Answer for the next text prompt; an empty text is a cancel.
void queueText(const QString &text);
// Answer for the next modal dialog: a function that may change the dialog's
// controls and returns the dialog's result (QDialog::Accepted / Rejected).
void queueDialog(std::function<int(QDialog &)> answer);
// Texts of every box, prompt and dialog shown since the last clear, in order.
// Prompts are recorded as their prompt text, dialogs as their window title.
QStringList shown();
// Captions of the message boxes shown since the last clear, in order.
QStringList captions();
// Answers queued but not used.
int pendingAnswers();
void clear();
// Called with a box's text when no answer was queued for it.
void setUnexpectedHandler(std::function<void(const QString &)> handler);

// ---- For the library ---------------------------------------------------------
enum class Kind { MessageBox, Prompt, Dialog };
// Used by the box operations: false when the seam is not scripted (then the
// caller shows the real box); otherwise true with the queued answer.
bool takeAnswer(Kind kind, const QString &text, MessageButton cautiousAnswer, MessageButton &answer,
                const QString &caption = QString());
bool takeText(const QString &prompt, QString &text);
// Runs a modal dialog through the seam: exec() when interactive, the queued
// answer when scripted.
int execDialog(QDialog &dialog);

}   // namespace MessageSeam
