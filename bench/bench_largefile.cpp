// A configuration of 50 MB, far beyond the channels the list holds, opened in the
// real window (read-only, with the notice that says so): the time from the
// window's creation to its first showing (on the clock and in processor time),
// and the peak memory of the process (resident set) before and after, against
// the file's size.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_largefile
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/window/MainWindow.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <memory>

#include <sys/resource.h>

namespace {

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The processor time of the process so far, user and system, in milliseconds: on
// a busy machine a steadier measure than the time on the clock.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Writes the file a channel at a time, so that the benchmark never holds it.
qint64 writeLargeFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write("[VEZuzi]\r\nDefault=C1\r\nTrace=Fails\r\nAutoCheck=4\r\n");
    for (int n = 1; file.size() < size; ++n) {
        const QByteArray number = QByteArray::number(n);
        file.write("[Device]\r\nName=C" + number + "\r\nType=*WinPort\r\nDescription=Line " + number
                   + " of the plant room\r\nPort=Com" + QByteArray::number(n % 12 + 1)
                   + "\r\nBitRate=19200\r\nHandshake=Hardware\r\nMessageTimeOut=600\r\n");
    }
    return file.size();
}

}   // namespace

class BenchLargeFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void openFiftyMegabytes()
    {
        TestSupport::Folders folders;
        const qint64 size = writeLargeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), qint64(50) << 20);
        QVERIFY(size > 0);
        const double before = peakMb();
        TestSupport::queueAnswers({QStringLiteral("Ok")});
        const double cpuBefore = cpuMs();
        QElapsedTimer timer;
        timer.start();
        auto window = std::make_unique<MainWindow>();
        auto tool = std::make_unique<ChannelTool>(window->toolAccess());
        bindWindow(*tool, *window);
        window->load(QString());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const qint64 shownMs = timer.elapsed();
        const double cpuUsed = cpuMs() - cpuBefore;
        const double after = peakMb();
        QCOMPARE(MessageSeam::pendingAnswers(), 0);
        QVERIFY(window->editor().document().isReadOnly());
        qInfo("File of %.1f MB: window shown after %lld ms (%.0f ms of processor time); peak memory "
              "%.1f MB (%.1f MB before the window), %.2f x the file",
              double(size) / 1048576.0, shownMs, cpuUsed, after, before, after * 1048576.0 / double(size));
        tool.reset();
        window.reset();
    }
};

QTEST_MAIN(BenchLargeFile)
#include "bench_largefile.moc"
