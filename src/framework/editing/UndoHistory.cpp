// The history of changes: steps left by the commands, Undo and Redo, and the
// saved state that decides whether the document is modified.
#include "framework/editing/UndoHistory.h"

#include "attributegrid/PaneFieldText.h"
#include "desktop/FocusHelpers.h"
#include "framework/editing/ToolLink.h"

#include <QAction>
#include <QApplication>
#include <QUndoCommand>
#include <QWidget>
#include <utility>

namespace {

bool sameSettings(const DriverSettings &a, const DriverSettings &b)
{
    return a.key == b.key && a.label == b.label && a.value == b.value;
}

}   // namespace

// One step: the document before and after a command. Pushing it does not apply
// it again, the command has done that already.
class UndoHistory::ChangeStep : public QUndoCommand {
public:
    ChangeStep(UndoHistory &history, const QString &text, State before, State after)
        : QUndoCommand(text), m_history(history), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override
    {
        if (!m_history.m_passing)
            m_history.apply(m_before);
    }
    void redo() override
    {
        if (m_done && !m_history.m_passing)
            m_history.apply(m_after);
        m_done = true;
    }

private:
    UndoHistory &m_history;
    State m_before;
    State m_after;
    bool m_done = false;
};

UndoHistory::Step::Step(UndoHistory &history, const QString &text, Nesting nesting)
    : m_history(history), m_text(text), m_nesting(nesting), m_selection(history.m_selection.marks())
{
    ++m_history.m_depth;
}

UndoHistory::Step::~Step()
{
    --m_history.m_depth;
    if (m_history.m_depth == 0 || m_nesting == Nesting::Own)
        m_history.record(m_text, m_selection);
}

UndoHistory::UndoHistory(ObjectList &objects, DriverSettings &settings, ObjectSelection &selection,
                         const DocumentState &document, const ToolLink &tool, Controls controls)
    : m_objects(objects),
      m_settings(settings),
      m_selection(selection),
      m_document(document),
      m_tool(tool),
      m_controls(controls)
{
    m_stack.setUndoLimit(Limit);
    connect(&m_stack, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        updateCommands();
        emit stepsChanged();
    });
}

// The stack tells of its clearing while it is destroyed, when the editor's other
// parts may be gone already: nobody hears of it.
UndoHistory::~UndoHistory()
{
    QObject::disconnect(&m_stack, nullptr, this, nullptr);
}

void UndoHistory::restart()
{
    const bool wasModified = isModified();
    m_stack.clear();
    m_stack.setClean();
    m_last = std::make_shared<const Snapshot>(Snapshot{m_objects, m_settings});
    // clear() tells of the clean state only when it had moved away from it.
    if (wasModified)
        emit modifiedChanged(false);
    updateCommands();
    emit stepsChanged();
}

bool UndoHistory::continueAtSaved()
{
    const int saved = m_stack.cleanIndex();
    if (saved < 0)
        return false;
    const bool wasModified = isModified();
    {
        const QSignalBlocker quiet(&m_stack);
        m_passing = true;
        m_stack.setIndex(saved);
        m_passing = false;
    }
    // The next step starts from the document as read.
    m_last = std::make_shared<const Snapshot>(Snapshot{m_objects, m_settings});
    if (wasModified)
        emit modifiedChanged(false);
    updateCommands();
    emit stepsChanged();
    return true;
}

void UndoHistory::setSaved()
{
    m_stack.setClean();
}

void UndoHistory::changedOutsideStep()
{
    if (m_depth == 0)
        record(QStringLiteral("Change"), m_selection.marks(), true);
}

void UndoHistory::record(const QString &text, const ObjectSelection::Marks &before, bool always)
{
    if (!always && m_objects == m_last->objects && sameSettings(m_settings, m_last->settings))
        return;
    // The step starts from the snapshot the one before it ended at.
    SharedSnapshot was =
        std::exchange(m_last, std::make_shared<const Snapshot>(Snapshot{m_objects, m_settings}));
    m_stack.push(new ChangeStep(*this, text, {std::move(was), before}, {m_last, m_selection.marks()}));
}

void UndoHistory::applyAsStep(const QString &text, const Snapshot &contents,
                              const ObjectSelection::Marks &selection)
{
    State was{m_last, m_selection.marks()};
    State now{std::make_shared<const Snapshot>(contents), selection};
    apply(now);
    m_stack.push(new ChangeStep(*this, text, std::move(was), std::move(now)));
}

void UndoHistory::undo()
{
    m_stack.undo();
}

void UndoHistory::redo()
{
    m_stack.redo();
}

QWidget *UndoHistory::focusedField() const
{
    QWidget *window = m_controls.mainWindow;
    return window ? window->focusWidget() : QApplication::focusWidget();
}

void UndoHistory::undoFromMenu()
{
    if (QWidget *field = focusedField(); typingToUndo(field)) {
        undoTyping(field);
        // Typing over a grey default took its place: taken back, the default is
        // grey again.
        if (isDefaultPlaceholder(fieldText(field)))
            setFieldTextGrey(field, true);
        updateCommands();
        return;
    }
    if (editPending()) {
        m_edit->UndoCommand();
        return;
    }
    if (!m_document.isReadOnly() && canUndo())
        undo();
}

void UndoHistory::redoFromMenu()
{
    if (QWidget *field = focusedField(); typingToRedo(field)) {
        redoTyping(field);
        updateCommands();
        return;
    }
    if (!editPending() && !m_document.isReadOnly() && canRedo())
        redo();
}

void UndoHistory::updateCommands()
{
    const QWidget *field = focusedField();
    const bool undoTyped = typingToUndo(field);
    const bool redoTyped = typingToRedo(field);
    const bool pending = editPending();
    const bool writable = !m_document.isReadOnly();
    const bool undoStep = !pending && writable && canUndo();
    const bool redoStep = !pending && writable && canRedo();
    if (QAction *item = m_controls.menuUndo) {
        item->setEnabled(undoTyped || pending || undoStep);
        if (undoTyped)
            item->setText(QStringLiteral("&Undo Typing"));
        else if (pending)
            item->setText(QStringLiteral("D&iscard Changes"));
        else
            item->setText(undoStep ? QStringLiteral("&Undo ") + undoText() : QStringLiteral("&Undo"));
    }
    if (QAction *item = m_controls.menuRedo) {
        item->setEnabled(redoTyped || redoStep);
        if (redoTyped)
            item->setText(QStringLiteral("&Redo Typing"));
        else
            item->setText(redoStep ? QStringLiteral("&Redo ") + redoText() : QStringLiteral("&Redo"));
    }
}

void UndoHistory::apply(const State &state)
{
    ObjectSelection &selection = m_selection;
    selection.setListDrawing(false);
    selection.ClearObjectList();
    m_objects = state.contents->objects;
    m_settings = state.contents->settings;
    m_last = state.contents;
    QStringList rows;
    rows.reserve(m_objects.count);
    for (int i = 1; i <= m_objects.count; ++i)
        rows << m_tool.listText(i);
    selection.addListRows(rows);
    selection.setMarks(state.selection);
    m_tool.event(ToolEventCode::Restored);
    selection.setListDrawing(true);
    selection.ShowSelection();
}
