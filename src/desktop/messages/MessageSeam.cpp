/*
 * Answers message boxes, prompts and dialogs from one queue while scripted, and otherwise leaves
 * the real ones to run. The three kinds of answer share that queue in the order they were added,
 * and a request takes the front entry only when its type fits. An entry of another type stays in
 * front, so it blocks those behind it until a fitting request comes or the queue is cleared.
 */
#include "desktop/messages/MessageSeam.h"

#include <QDialog>
#include <deque>
#include <variant>

namespace MessageSeam {
namespace {

using Answer = std::variant<MessageButton, QString, std::function<int(QDialog &)>>;

struct State {
    bool scripted = false;
    std::deque<Answer> answers;
    QStringList shown;
    QStringList captions;
    std::function<void(const QString &)> unexpected;
};

State &state()
{
    static State s;
    return s;
}

void reportUnexpected(const QString &what)
{
    // Calling an empty std::function would throw, so without a handler the miss goes unreported.
    if (state().unexpected)
        state().unexpected(what);
}

}   // namespace

void setScripted(bool scripted)
{
    state().scripted = scripted;
}
bool isScripted()
{
    return state().scripted;
}
void queueAnswer(MessageButton button)
{
    state().answers.emplace_back(button);
}
void queueText(const QString &text)
{
    state().answers.emplace_back(text);
}
void queueDialog(std::function<int(QDialog &)> answer)
{
    state().answers.emplace_back(std::move(answer));
}
QStringList shown()
{
    return state().shown;
}
QStringList captions()
{
    return state().captions;
}
int pendingAnswers()
{
    return int(state().answers.size());
}

void clear()
{
    // Scripted mode and the handler outlast a clear.
    state().answers.clear();
    state().shown.clear();
    state().captions.clear();
}

void setUnexpectedHandler(std::function<void(const QString &)> handler)
{
    state().unexpected = std::move(handler);
}

bool takeAnswer(Kind kind, const QString &text, MessageButton cautiousAnswer, MessageButton &answer,
                const QString &caption)
{
    Q_UNUSED(kind);
    State &s = state();
    if (!s.scripted)
        return false;
    s.shown << text;
    s.captions << caption;
    // With a text queued before Yes, a box takes the cautious answer and both entries stay
    // pending.
    if (s.answers.empty() || !std::holds_alternative<MessageButton>(s.answers.front())) {
        reportUnexpected(QStringLiteral("Unexpected message box: ") + text);
        answer = cautiousAnswer;
        return true;
    }
    answer = std::get<MessageButton>(s.answers.front());
    s.answers.pop_front();
    return true;
}

bool takeText(const QString &prompt, QString &text)
{
    State &s = state();
    if (!s.scripted)
        return false;
    s.shown << prompt;
    if (s.answers.empty() || !std::holds_alternative<QString>(s.answers.front())) {
        reportUnexpected(QStringLiteral("Unexpected prompt: ") + prompt);
        // The caller's string may hold old text; emptied, it reads as a cancel.
        text.clear();
        return true;
    }
    text = std::get<QString>(s.answers.front());
    s.answers.pop_front();
    return true;
}

int execDialog(QDialog &dialog)
{
    State &s = state();
    if (!s.scripted)
        return dialog.exec();
    s.shown << dialog.windowTitle();
    if (s.answers.empty() || !std::holds_alternative<std::function<int(QDialog &)>>(s.answers.front())) {
        reportUnexpected(QStringLiteral("Unexpected dialog: ") + dialog.windowTitle());
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so that a box opened from within the answer finds the
    // next entry in front.
    auto answer = std::get<std::function<int(QDialog &)>>(s.answers.front());
    s.answers.pop_front();
    const int result = answer(dialog);
    // Keeps dialog.result() equal to the returned value, as after exec().
    dialog.setResult(result);
    return result;
}

}   // namespace MessageSeam
