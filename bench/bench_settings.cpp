// A large shared settings file, TAVsys.Ini of about 100 MB (other tools' sections,
// with this tool's section last, as a file shared by many tools grows, or first):
// the time and the peak memory of the reads and writes the editor makes of it. The
// read at the start; the write of the help date at the end and that of the window
// size once it has settled, each a change of one section; a value of another
// length, which moves the bytes after it; and a write of a value the file holds
// already. Each is a process of its own, so that its peak memory
// (resident set) is its own, and is run a few times; the median is printed.
//
// Run: build-bench/bench/bench_settings [megabytes] [rounds]
#include "core/ProductSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace {

const QString ToolTitle = QStringLiteral("Zaderadododar Ezaz");
const QString SettingsFile = QStringLiteral("TAVsys.Ini");

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Writes the settings file a section at a time, so that the benchmark never holds
// it: sections of other tools up to `size`, and this tool's section before or
// after them.
qint64 writeSettingsFile(const QString &path, qint64 size, bool ownFirst)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    const QByteArray own =
        "[" + ToolTitle.toLatin1()
        + "]\r\nWindowHeight=6000\r\nWindowWidth=9000\r\nOptionDelete=1\r\nHelpDate=45000\r\n";
    if (ownFirst)
        file.write(own);
    for (int n = 1; file.size() < size; ++n) {
        QByteArray section = "[Other Tool " + QByteArray::number(n) + "]\r\n";
        for (int k = 1; k <= 10; ++k)
            section += "Key" + QByteArray::number(k) + "=a value of tool " + QByteArray::number(n)
                       + " that another program of the family keeps\r\n";
        file.write(section);
    }
    if (!ownFirst)
        file.write(own);
    return file.size();
}

// One step, in this process: its time on the clock and the peak memory it
// reached, printed as "<ms> <peak MB> <peak MB before>".
int runStep(const QString &step, const QString &value)
{
    setToolSettingsLocation(SettingsFile, ToolTitle);
    const double before = peakMb();
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    if (step == QLatin1String("read")) {
        ok = readAllToolSettings().value(QStringLiteral("HelpDate"), QString()) == QLatin1String("45000");
    } else if (step == QLatin1String("resize")) {
        ok = bool(writeToolSettings(
            {{QStringLiteral("WindowHeight"), value}, {QStringLiteral("WindowWidth"), value}}));
    } else {
        ok = bool(WriteToolSetting(QStringLiteral("HelpDate"), value));
    }
    const qint64 ms = timer.elapsed();
    std::printf("%lld %.1f %.1f\n", ms, peakMb(), before);
    return ok ? 0 : 1;
}

struct Measured {
    double ms = 0;
    double peak = 0;
    double base = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}   // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--step"))
        return runStep(args.at(2), args.at(3));

    const qint64 megabytes = args.size() > 1 ? args.at(1).toLongLong() : 100;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 5;
    QTemporaryDir win;
    const QString path = win.filePath(SettingsFile);
    const auto measure = [&](const QString &step, const std::function<QString(int)> &value) {
        std::vector<double> ms, peak, base;
        for (int round = 0; round < rounds; ++round) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VELMORA_WIN"), win.path());
            child.setProcessEnvironment(env);
            child.start(app.applicationFilePath(), {QStringLiteral("--step"), step, value(round)});
            if (!child.waitForFinished(600000) || child.exitCode() != 0) {
                std::fprintf(stderr, "%s failed: %s\n", qPrintable(step),
                             child.readAllStandardError().constData());
                return Measured{};
            }
            const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
            ms.push_back(fields.value(0).toDouble());
            peak.push_back(fields.value(1).toDouble());
            base.push_back(fields.value(2).toDouble());
        }
        return Measured{median(ms), median(peak), median(base)};
    };
    for (const bool ownFirst : {false, true}) {
        const qint64 size = writeSettingsFile(path, megabytes << 20, ownFirst);
        if (size < 0)
            return 1;
        const double fileMb = double(size) / 1048576.0;
        std::printf("TAVsys.Ini of %.1f MB, this tool's section %s (median of %d runs):\n", fileMb,
                    ownFirst ? "first" : "last", rounds);
        const std::vector<std::pair<const char *, Measured>> steps = {
            {"read at the start", measure(QStringLiteral("read"), [](int) { return QString(); })},
            {"help date at the end",
             measure(QStringLiteral("write"), [](int round) { return QString::number(45001 + round); })},
            {"window size settled",
             measure(QStringLiteral("resize"), [](int round) { return QString::number(7000 + round); })},
            // The bytes after the section move, and are rewritten.
            {"a value of another length",
             measure(QStringLiteral("resize"),
                     [](int round) { return QString(5 + round, QLatin1Char('1')); })},
            {"a value it holds already",
             measure(QStringLiteral("write"), [rounds](int) { return QString::number(45000 + rounds); })},
        };
        for (const auto &[name, m] : steps)
            std::printf("  %-26s %6.0f ms, peak %7.1f MB (%.1f MB at its start), %.2f x the file\n", name,
                        m.ms, m.peak, m.base, m.peak / fileMb);
        QFile::remove(path);
    }
    return 0;
}
