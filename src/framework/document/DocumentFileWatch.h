#pragma once
// The document's file as other programs change it: the window hears of each
// change to the file it shows, once the change is complete, and never of its own
// saves.
//
// The file and its folder are watched (QFileSystemWatcher): a file put in the
// document's place by a rename is another file, of which only the folder tells,
// and the watch moves on to it. Notifications are let settle for SettleMs, so
// that a file being written is looked at once it is whole; while the journal of a
// rewrite in place stands beside the file (RewriteJournal), the file is in the
// middle of that rewrite and is looked at again when the journal goes, which the
// folder tells. What the window last read or wrote is remembered as the file's
// stamp (FileStamp) and, for a file the window may write, the digest of its
// bytes: a save of the window's own, or a rewrite that left the bytes as they
// were, is no change. Nothing is looked at between notifications.

#include "core/FileStamp.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class DocumentFileWatch : public QObject {
    Q_OBJECT
public:
    // How long notifications are let settle before the file is looked at. A run
    // of them that goes on is looked at LongestSettleMs after its first at the
    // latest, so that a file changed again and again is still followed.
    static constexpr int SettleMs = 300;
    static constexpr int LongestSettleMs = 800;

    // What the window knows of the file: its stamp, and the digest of its bytes
    // when one was taken (empty otherwise, and for a file that is not there).
    struct Sight {
        FileStamp stamp;
        QByteArray digest;
    };

    explicit DocumentFileWatch(QObject *parent = nullptr);

    // The file at `path` as it is now; with the digest of its bytes when
    // `withDigest` is true.
    static Sight look(const QString &path, bool withDigest);

    // Watches the file at `path` and its folder from now on; `seen` is what the
    // window shows of it.
    void follow(const QString &path, const Sight &seen);
    void stop();
    // The file followed; empty while none is.
    const QString &path() const { return m_path; }
    // What the window shows of the file is `seen` from now on.
    void remember(const Sight &seen) { m_seen = seen; }
    // The file as it is now is what the window shows (it was just written); with
    // its digest when `withDigest` is true.
    void rememberCurrent(bool withDigest);
    // What the file was found to be when changed() was last told.
    const Sight &found() const { return m_found; }
    // Looks at the file again once SettleMs have passed: the change last told
    // could not be dealt with yet, and is told again unless it was remembered.
    void lookAgainLater();

signals:
    // The file is no longer what the window shows: it was changed, replaced or
    // removed (found() tells what it is now).
    void changed();
    // The notifications settled and the file was looked at (changed() came first
    // when it was no longer what the window shows), or found in the middle of a
    // rewrite.
    void settled();

private:
    void notified();
    void settle();
    // Watches the file at the path again: one put in its place is another file.
    void watchAgain();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    // Since the first notification that the timer waits to settle.
    QElapsedTimer m_waiting;
    QString m_path;
    Sight m_seen;
    Sight m_found;
};
