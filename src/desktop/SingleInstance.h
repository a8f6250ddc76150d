#pragma once
// How one running editor hears from another: each editor with an open document
// answers on a local socket named after its window caption, for the same user
// only. A second editor asks it to come to the front and then ends.
//
// The socket is a Unix stream socket in the temporary folder, spoken to with
// the system's calls directly: the editor needs no network library to start.

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

// The socket name for a window caption: a hash of the caption and of the Win:
// folder in use, by its canonical path (editors of different folders edit
// different files; one folder named in two ways is one folder), and the user id.
QString instanceServerName(const QString &caption);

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
    void accept();

    int m_socket = -1;
    QByteArray m_path;   // the socket file, removed again by stop()
    std::unique_ptr<QSocketNotifier> m_notifier;
    QString m_caption;
};

// Looks for a running editor of this user whose window has the title; when one
// answers, it restores and raises its window and the result is true.
bool ActivateWindowTitled(const QString &title);
