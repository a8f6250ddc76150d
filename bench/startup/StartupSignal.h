#pragma once
// The moment a started program's main window has been painted for the first
// time: it writes the monotonic clock, in nanoseconds, on its standard output
// and ends at once, so that the one who started it can measure the time from
// the process's start to the window on the screen (bench_startup.cpp).

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

class ShownSignal : public QObject {
public:
    explicit ShownSignal(QWidget *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // After the first paint has been put on the screen: the timer runs once the
        // paint event and its flush are done.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};
