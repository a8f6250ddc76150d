// The document's file watched for changes by other programs, each told once it
// has settled and is complete.
#include "framework/document/DocumentFileWatch.h"

#include "core/RewriteJournal.h"

#include <QFileInfo>

DocumentFileWatch::DocumentFileWatch(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &DocumentFileWatch::settle);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DocumentFileWatch::notified);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DocumentFileWatch::notified);
}

void DocumentFileWatch::follow(const QString &path, const FileStamp &seen)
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
    m_rewriting.invalidate();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path.clear();
    m_seen = FileStamp();
    m_found = FileStamp();
}

void DocumentFileWatch::rememberCurrent()
{
    if (!m_path.isEmpty())
        m_seen = fileStampOf(m_path);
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
    // goes, never half-way, unless the journal stands for so long that the
    // reading had better deal with it.
    if (!RewriteJournal::standsBeside(m_path)) {
        m_rewriting.invalidate();
    } else {
        if (!m_rewriting.isValid())
            m_rewriting.start();
        if (m_rewriting.elapsed() < RewriteJournal::LongestWaitMs) {
            m_waiting.start();
            m_settle.start(SettleMs);
            emit settled();
            return;
        }
    }
    const FileStamp now = fileStampOf(m_path);
    if (now != m_seen) {
        m_found = now;
        emit changed();
    }
    emit settled();
}
