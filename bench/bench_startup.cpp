// Time from a process's start to its main window painted on the screen, for the
// editor on a configuration of 4 and of 100 channels and for a bare main window
// of the same shape with as many names in its list (startup/startup_bare.cpp),
// started in turns in the same run; the median of each and the editor's ratio to
// the bare window, and the same for the peak memory (resident set) up to then.
//
// Run by hand, offscreen or on a display:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup [runs]
#include "BenchPrograms.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

QByteArray channels(int count)
{
    static const char *const Types[] = {"*WinPort", "*TCP/IP", "*LocalPort"};
    QByteArray text = "[VEZuzi]\r\nDefault=Channel1\r\nTrace=Fails\r\nIncomingTCPIP=No\r\nAutoCheck=4\r\n";
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "[Device]\r\nName=Channel" + n + "\r\nType=" + Types[i % 3] + "\r\nDescription=Line " + n
                + "\r\n";
        if (i % 3 == 1)
            text += "Host=host" + n + ".plant\r\nPort=" + QByteArray::number(2000 + i) + "\r\n";
        else
            text += "Port=Com" + QByteArray::number(i % 4 + 1) + "\r\nBitRate=9600\r\n";
    }
    return text;
}

struct Run {
    double ms = 0;   // from the spawn to the first painted window
    double peakMb = 0;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the program, reads the moment it says its window was painted, and waits
// for its end (it ends right after).
bool runOnce(const std::vector<std::string> &args, Run &run)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Qt's own remarks (no runtime folder, the offscreen platform) are not wanted.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    const long long start = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string line;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line.empty())
        return false;
    run.ms = double(std::stoll(line) - start) / 1e6;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}   // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    QTemporaryDir dir;
    struct Case {
        int channels;
        QString win;
        std::vector<Run> editor, bare;
    };
    std::vector<Case> cases{{4, {}, {}, {}}, {100, {}, {}, {}}};
    const QString prod = dir.path() + QStringLiteral("/Prod");
    QDir().mkpath(prod);
    for (Case &c : cases) {
        c.win = dir.path() + QStringLiteral("/Win%1").arg(c.channels);
        QDir().mkpath(c.win);
        QFile file(c.win + QStringLiteral("/VEZuzi.Ini"));
        if (!file.open(QIODevice::WriteOnly) || file.write(channels(c.channels)) < 0)
            return 1;
        file.close();
        // The help is not due: it would open a window of its own.
        QFile settings(c.win + QStringLiteral("/TAVsys.Ini"));
        if (!settings.open(QIODevice::WriteOnly)
            || settings.write("[Zaderadododar Ezaz]\r\nHelpDate=2958465\r\n") < 0)
            return 1;
    }
    setenv("VELMORA_PROD", QFile::encodeName(prod).constData(), 1);

    for (int round = 0; round < runs; ++round) {
        for (Case &c : cases) {
            setenv("VELMORA_WIN", QFile::encodeName(c.win).constData(), 1);
            Run editor, bare;
            if (!runOnce({ZEZ_STARTUP_EDITOR}, editor)
                || !runOnce({ZEZ_STARTUP_BARE, std::to_string(c.channels)}, bare)) {
                std::fprintf(stderr, "bench_startup: a start failed (is a display or "
                                     "QT_QPA_PLATFORM=offscreen set?)\n");
                return 1;
            }
            c.editor.push_back(editor);
            c.bare.push_back(bare);
        }
    }

    std::printf("Start-up to the first painted window, median of %d runs each:\n", runs);
    for (const Case &c : cases) {
        std::vector<double> em, bm, er, br, paired;
        for (const Run &r : c.editor) {
            em.push_back(r.ms);
            er.push_back(r.peakMb);
        }
        for (const Run &r : c.bare) {
            bm.push_back(r.ms);
            br.push_back(r.peakMb);
        }
        // The two start in turns, so each round's ratio compares starts made at
        // nearly the same moment: a machine whose speed drifts in the run moves
        // the medians of the times, but hardly the median of these ratios.
        for (size_t i = 0; i < em.size(); ++i)
            paired.push_back(em[i] / bm[i]);
        std::printf("  %3d channels: editor %6.1f ms, bare window %6.1f ms, ratio %.3f x "
                    "(median of the rounds' ratios %.3f x); "
                    "peak memory %.1f MB against %.1f MB, ratio %.3f x\n",
                    c.channels, median(em), median(bm), median(em) / median(bm), median(paired), median(er),
                    median(br), median(er) / median(br));
    }
    return 0;
}
