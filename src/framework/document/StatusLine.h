#pragma once
// The status line: at rest it says which file is edited, or why it is read-only,
// and whether it has unsaved changes, or for a while why the history of changes
// started again and what became of the file. Long operations (copy, paste,
// print) take it over for their progress text, with pending events let run, a
// stop request by Esc, and no second command while one runs.

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QHelpEvent;
class QMenuBar;
class QWidget;

enum class ReadOnlyCause;

// The status line's text while no long operation runs, in the forms the line
// shows it in: the location of the open document, or why it is read-only, and
// whether it has unsaved changes.
struct RestingText {
    // What the line shows where the menu bar has room for it.
    QString full;
    // Where it has not: the same in fewer words ("Read only: file in use").
    QString brief;
    // Where not even that fits: the news alone while there is news, as the
    // whole text holds the rest, or else the brief form.
    QString briefest;
    // The path that `full` begins with, if any: shortened in its middle, keeping
    // the file's name, rather than left out.
    QString path;
    // All of it, for the tool tip and the accessible description.
    QString whole;
};
// News the status line gives beside the document's state, until the next change.
enum class StatusNote {
    None,
    // The document was read again after another program had changed it: the
    // history of changes started again.
    ChangedElsewhere,
};
// Empty while no document is open (an empty location). A note takes the line's
// place while it stands; the whole text holds the document's state after it.
// `fileNote`, what became of the document's file and when ("Read again at
// 10:42:13"), follows the line's first part in the full and the brief form, and
// where even the brief one has no room for both, it stands alone, unless the
// note of the history does.
RestingText restingStatusText(const QString &location, ReadOnlyCause cause, bool modified,
                              StatusNote note = StatusNote::None, const QString &fileNote = {});

class StatusLine : public QObject {
    Q_OBJECT
public:
    // The window's controls that the status line drives: its menu bar item, and the
    // main window it keeps busy.
    struct Controls {
        const QPointer<QWidget> &mainWindow;
        const QPointer<QAction> &statusLine;
    };

    // The status line is the controls' statusLine item; the main window the
    // operations keep busy is their mainWindow.
    explicit StatusLine(Controls controls);
    ~StatusLine() override;

    // True while a long operation runs (between StatusShow and StatusHide): the
    // window's handlers start no other command meanwhile.
    bool isBusy() const { return m_busy; }
    // AbortRequested: the user asked the running operation to stop.
    bool abortRequested() const { return m_abortRequested; }

    void StatusShow();
    // Shows progress and lets pending events run; false once a stop was asked for.
    bool StatusText(const QString &text);
    // Ends the progress; the resting text comes back.
    void StatusHide();
    // Shows the resting text of the document's present state (restingStatusText),
    // unless progress is shown: StatusHide brings it back then. The text is fitted
    // to the room the menu bar has beside its menus (once the bar is shown, and
    // again after each resize of the window): the full form where it fits, else
    // the brief one, else the briefest. The item's tool tip, shown when the pointer rests on it, and
    // its accessible description hold the whole text.
    void showRestingText(const QString &location, ReadOnlyCause cause, bool modified,
                         StatusNote note = StatusNote::None, const QString &fileNote = {});
    // Asks a running long operation to stop (Esc while the status line shows).
    void requestAbort();
    // The menu item that stops the running operation ("&Stop Printing"), or null.
    // Until StatusHide it is the one command of the window that still reacts: by
    // its shortcut, or chosen from the menu bar.
    void setStopItem(QAction *item);
    QAction *stopItem() const;

    // Keeps the window busy, without showing the status line, while an operation
    // that may let events run is in progress (a save): no second command starts
    // inside it. Nothing is held when something else keeps the window busy already.
    class Hold {
    public:
        explicit Hold(StatusLine &status);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        StatusLine &m_status;
        bool m_held = false;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBusy(bool busy);
    // Shows the resting text last given.
    void showRestingText();
    // The whole resting text as a tool tip, when `event` asks for one over the
    // line; false when it asks elsewhere.
    bool showRestingToolTip(const QHelpEvent &event) const;

    Controls m_controls;
    // The document's state as last given, for its resting text.
    QString m_location;
    ReadOnlyCause m_cause;
    bool m_modified = false;
    StatusNote m_note = StatusNote::None;
    QString m_fileNote;
    bool m_busy = false;
    bool m_showingProgress = false;
    bool m_abortRequested = false;
    QPointer<QAction> m_stopItem;
    // The menu bar that shows the status line, watched for its resizing.
    QPointer<QMenuBar> m_bar;
};
