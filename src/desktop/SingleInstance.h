#pragma once
// How one running editor hears from another: each editor with an open document
// answers on a local socket named after its window caption, for the same user
// only. A second editor asks it to come to the front and then ends.
//
// The socket is a Unix stream socket in the user's runtime folder
// ($XDG_RUNTIME_DIR), or without one in the temporary folder, spoken to with the
// system's calls directly: the editor needs no network library to start.
//
// Whoever connects is a caller until it has asked, for a second at the most; an
// editor holds a few callers at once, and stops taking calls for a moment while
// it is short of descriptors. So a process that opens connections and says
// nothing can neither use up the descriptors the editor saves with nor keep it
// busy, and a second editor that asks is still answered.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>

class QSocketNotifier;

// The socket name for a window caption: a hash of the caption and of the Win:
// folder in use, by its canonical path (editors of different folders edit
// different files; one folder named in two ways is one folder), and the user id.
QString instanceServerName(const QString &caption);
// The socket file an editor of this user answers on under the caption.
QString instanceSocketPath(const QString &caption);

// One editor's part in the one-instance rule: it answers under its caption while
// a document is open.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // Answers under the caption from now on (a new caption replaces the old one).
    void listen(const QString &caption);
    // Takes part no more.
    void stop();
    // The caption this editor answers under; empty while it does not take part.
    QString caption() const { return m_caption; }
    bool isListening() const { return m_socket >= 0; }

signals:
    // Another editor asked this one to come to the front.
    void activationRequested();

private:
    class Caller;

    void accept();
    void admit(int socket);
    void pauseAccepting();

    int m_socket = -1;
    QByteArray m_path;   // the socket file, removed again by stop()
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_resume;   // takes calls again after a pause
    std::deque<QPointer<Caller>> m_callers;   // oldest first
    QString m_caption;
};

// Looks for a running editor of this user whose window has the title; when one
// answers, it restores and raises its window and the result is true.
bool ActivateWindowTitled(const QString &title);
