#pragma once
// The status line of long operations (copy, paste, print): progress text, pending
// events let run, a stop request by Esc, and no second command while one runs.

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;

class ObjectEditor;

class StatusLine : public QObject {
    Q_OBJECT
public:
    explicit StatusLine(ObjectEditor &editor) : m_editor(editor) { }
    ~StatusLine() override;

    // True while a long operation runs (between StatusShow and StatusHide): the
    // window's handlers start no other command meanwhile.
    bool isBusy() const { return m_busy; }
    // AbortRequested: the user asked the running operation to stop.
    bool abortRequested() const { return m_abortRequested; }

    void StatusShow();
    // Shows progress and lets pending events run; false once a stop was asked for.
    bool StatusText(const QString &text);
    void StatusHide();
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

    ObjectEditor &m_editor;
    bool m_busy = false;
    bool m_abortRequested = false;
    QPointer<QAction> m_stopItem;
};
