// The document's file watched for changes by other programs, each told once it
// has settled and is complete.
#include "framework/document/DocumentFileWatch.h"

#include "core/RewriteJournal.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

DocumentFileWatch::DocumentFileWatch(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &DocumentFileWatch::settle);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DocumentFileWatch::notified);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DocumentFileWatch::notified);
}

DocumentFileWatch::Sight DocumentFileWatch::look(const QString &path, bool withDigest)
{
    Sight sight;
    sight.stamp = fileStampOf(path);
    if (!withDigest || !sight.stamp.exists)
        return sight;
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
        sight.digest = hash.result();
    return sight;
}

void DocumentFileWatch::follow(const QString &path, const Sight &seen)
{
    if (path != m_path) {
        stop();
        m_path = path;
        const QString folder = QFileInfo(path).absolutePath();
        if (QFileInfo(folder).isDir())
            m_watcher.addPath(folder);
    }
    m_seen = seen;
    watchAgain();
}

void DocumentFileWatch::stop()
{
    m_settle.stop();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path.clear();
    m_seen = Sight();
    m_found = Sight();
}

void DocumentFileWatch::rememberCurrent(bool withDigest)
{
    if (!m_path.isEmpty())
        m_seen = look(m_path, withDigest);
}

void DocumentFileWatch::lookAgainLater()
{
    if (m_path.isEmpty())
        return;
    m_waiting.start();
    m_settle.start(SettleMs);
}

void DocumentFileWatch::notified()
{
    if (m_path.isEmpty())
        return;
    if (!m_settle.isActive())
        m_waiting.start();
    // Each notification lets the file settle anew, up to the longest wait.
    if (!m_settle.isActive() || m_waiting.elapsed() + SettleMs <= LongestSettleMs)
        m_settle.start(SettleMs);
}

void DocumentFileWatch::watchAgain()
{
    if (m_watcher.files().contains(m_path))
        m_watcher.removePath(m_path);
    if (QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

void DocumentFileWatch::settle()
{
    if (m_path.isEmpty())
        return;
    watchAgain();
    // A rewrite in place is under way: the file is looked at when its journal
    // goes (a change in the folder), never half-way.
    if (QFileInfo::exists(RewriteJournal::pathFor(m_path))) {
        emit settled();
        return;
    }
    Sight now = look(m_path, false);
    bool changedNow = now.stamp != m_seen.stamp;
    // A file the window may write is compared by its bytes: another stamp with
    // the same bytes (the window's own save told late, a rewrite that changed
    // nothing, a change of mode) is the same file.
    if (changedNow && now.stamp.exists && !m_seen.digest.isEmpty()) {
        now = look(m_path, true);
        changedNow = now.digest != m_seen.digest;
        if (!changedNow)
            m_seen = now;
    }
    if (changedNow) {
        m_found = now;
        emit changed();
    }
    emit settled();
}
