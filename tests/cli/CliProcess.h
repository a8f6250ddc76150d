#pragma once
// The script tool run as a script runs it: a process of its own, without a
// display, on a configuration in a temporary folder.

#include "support/TestPaths.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace Cli {

struct Result {
    bool finished = false;
    // Ended by a signal.
    bool signalled = false;
    int status = -1;
    QString out;
    QString err;
    // The error output's lines.
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QJsonDocument json() const { return QJsonDocument::fromJson(out.toUtf8()); }
};

// The environment of the tool: no display of any kind, and VELMORA_WIN set to
// `win` (removed when it is empty).
inline QProcessEnvironment environment(const QString &win)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (win.isEmpty())
        env.remove(QStringLiteral("VELMORA_WIN"));
    else
        env.insert(QStringLiteral("VELMORA_WIN"), win);
    return env;
}

inline void start(QProcess &process, const QStringList &args, const QString &win)
{
    process.setProcessEnvironment(environment(win));
    process.start(QStringLiteral(ZEZ_CLI_BINARY), args);
}

// Runs the tool to its end, with `input` on its standard input; `prepare`, when
// given, sets the process up before it starts (its standard output, say).
inline Result run(const QStringList &args, const QString &win, const QByteArray &input = {},
                  const std::function<void(QProcess &)> &prepare = {})
{
    QProcess process;
    if (prepare)
        prepare(process);
    start(process, args, win);
    Result result;
    if (!process.waitForStarted(10000))
        return result;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(60000);
    result.finished = ended && process.exitStatus() == QProcess::NormalExit;
    result.signalled = ended && process.exitStatus() == QProcess::CrashExit;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The file that running the commands one after the other leaves from `start`, in
// a folder of its own; empty when one of them fails (which is told).
inline QByteArray afterCommands(const QByteArray &start, const QList<QStringList> &commands)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("VEZuzi.Ini"));
    QFile seed(file);
    if (!seed.open(QIODevice::WriteOnly) || seed.write(start) != start.size())
        return {};
    seed.close();
    for (const QStringList &command : commands) {
        const Result result = run(command, folder.path());
        if (result.status != 0) {
            qWarning() << command << result.err;
            return {};
        }
    }
    QFile written(file);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// True while the running process holds `file` open: a command that waits for
// the file's lock has opened it to take the lock, and holds it open while it
// waits.
inline bool holdsOpen(const QProcess &process, const QString &file)
{
    const QString target = QFileInfo(file).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/") + QString::number(process.processId())
                           + QStringLiteral("/fd"));
    for (const QString &descriptor :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(descriptor)) == target)
            return process.state() == QProcess::Running;
    }
    return false;
}

// Another program holding the file's lock as flock(1) takes it, until it is let
// go (or the object goes).
class LockHolder {
public:
    explicit LockHolder(const QString &file)
    {
        // -o: the lock stays with flock itself, so that killing it lets go.
        m_process.start(QStringLiteral("flock"),
                        {QStringLiteral("-o"), QStringLiteral("-x"), file, QStringLiteral("-c"),
                         QStringLiteral("echo held; exec cat")});
        m_held = m_process.waitForReadyRead(10000);
    }
    ~LockHolder() { letGo(); }
    bool isHeld() const { return m_held; }
    bool letGo()
    {
        m_process.kill();
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_held = false;
};

}   // namespace Cli
