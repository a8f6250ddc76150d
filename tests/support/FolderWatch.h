#pragma once
// Waits for a condition on the files of one folder without spinning: the wait
// sleeps until the folder's entries are created, written, renamed or removed
// (inotify), and looks again after each such event, so that a test that must act
// at the moment a file appears or grows acts within microseconds of it while
// leaving the processors to the process it watches.

#include <QString>

#include <functional>

namespace TestSupport {

class FolderWatch {
public:
    explicit FolderWatch(const QString &folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }
    // True as soon as `condition` holds; false when `stop` says to give up first
    // (looked at every `stopEveryMs` milliseconds, and at each event) or when
    // `timeoutMs` has passed.
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs,
                   const std::function<bool()> &stop = {}, int stopEveryMs = 10);

private:
    int m_fd = -1;
    int m_watch = -1;
};

}   // namespace TestSupport
