/*
 * Blocks a test until a condition on a folder's files holds, by alternating between testing the
 * condition and sleeping on an inotify descriptor. The watch is set up in the constructor, so a
 * change made between a test and the sleep is already queued and ends the sleep at once.
 */
#include "support/FolderWatch.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace TestSupport {

FolderWatch::FolderWatch(const QString &folder)
{
    // Non-blocking, so that the loop draining the events in waitUntil() ends once the queue is
    // empty.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                    IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM
                                        | IN_DELETE | IN_ATTRIB);
}

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderWatch::waitUntil(const std::function<bool()> &condition, int timeoutMs,
                            const std::function<bool()> &stop, int stopEveryMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    char events[4096];
    for (;;) {
        if (condition())
            return true;
        if ((stop && stop()) || deadline.hasExpired() || !isValid())
            return false;
        // With 25 ms left and `stopEveryMs` 10, sleeps 10; without `stop`, 25.
        const int slice =
            static_cast<int>(std::min<qint64>(deadline.remainingTime(), stop ? stopEveryMs : timeoutMs));
        pollfd watched{m_fd, POLLIN, 0};
        if (::poll(&watched, 1, std::max(slice, 0)) < 0 && errno != EINTR)
            return condition();
        // The events themselves do not matter, only that something changed.
        while (::read(m_fd, events, sizeof events) > 0) { }
    }
}

}   // namespace TestSupport
