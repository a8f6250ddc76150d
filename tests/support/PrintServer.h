#pragma once
// A print server of the test's own: cupsd on a socket in a temporary folder, run
// with the system's server programs, whose queues keep each job's document in a
// file (the backend "pdfout:<path>"). Started before anything asks for printers:
// the printing system keeps the server it found first.

#include "support/FileSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

class PrintServer {
public:
    PrintServer() = default;
    PrintServer(const PrintServer &) = delete;
    PrintServer &operator=(const PrintServer &) = delete;
    ~PrintServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(10000);
        }
    }

    // The server's programs (cups-daemon, cups-client) are installed.
    static bool installed()
    {
        return !program(QStringLiteral("cupsd")).isEmpty() && !program(QStringLiteral("lpadmin")).isEmpty()
               && !program(QStringLiteral("lpstat")).isEmpty();
    }

    // Writes the server's files into its folder; false when a file could not be
    // written.
    bool prepare()
    {
        const QByteArray root = m_dir.path().toUtf8();
        QByteArray files = "FileDevice No\nServerRoot " + root + "\nRequestRoot " + root + "/spool\nCacheDir "
                           + root + "/cache\nStateDir " + root + "/state\nTempDir " + root
                           + "/spool\nServerBin " + root + "/bin\nDataDir /usr/share/cups\nErrorLog " + root
                           + "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root
                           + "/log/page_log\n";
        // The server refuses to run jobs as the administrator; it runs them as
        // its own user then, and as the user who started it otherwise.
        if (getuid() != 0)
            files += QByteArray("User ") + getpwuid(getuid())->pw_name + "\n";
        const QByteArray server =
            "Listen " + path(QStringLiteral("cups.sock")).toUtf8()
            + "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        if (!m_dir.isValid() || !TestSupport::writeFile(path(QStringLiteral("cups-files.conf")), files)
            || !TestSupport::writeFile(path(QStringLiteral("cupsd.conf")), server))
            return false;
        for (const char *folder : {"spool", "cache", "state", "log", "out", "bin/backend"})
            if (!QDir().mkpath(path(QString::fromLatin1(folder))))
                return false;
        // The system's server programs, with the backend in place of the system's.
        const QDir systemBin(QStringLiteral("/usr/lib/cups"));
        for (const QFileInfo &entry : systemBin.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (entry.fileName() != QLatin1String("backend")
                && !QFile::link(entry.filePath(), path(QStringLiteral("bin/") + entry.fileName())))
                return false;
        const QString backend = path(QStringLiteral("bin/backend/pdfout"));
        if (!TestSupport::writeFile(backend, Backend))
            return false;
        // The jobs' user reaches the output folder.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        return QFile::setPermissions(backend, open) && QFile::setPermissions(m_dir.path(), open)
               && QFile::setPermissions(path(QStringLiteral("out")),
                                        open | QFile::WriteGroup | QFile::WriteOther);
    }

    // Points the printing system at the server and starts it; false, with the
    // server's log in why(), when it does not come up (a machine whose security
    // policy keeps the server from its folder).
    bool start()
    {
        qputenv("CUPS_SERVER", path(QStringLiteral("cups.sock")).toUtf8());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        m_server.setProcessChannelMode(QProcess::ForwardedChannels);
        m_server.start(program(QStringLiteral("cupsd")),
                       {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                        QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
        return m_server.waitForStarted()
               && QTest::qWaitFor(
                   [&] {
                       return QFileInfo::exists(path(QStringLiteral("cups.sock")))
                              && run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
                   },
                   20000);
    }
    QString why() const
    {
        return QStringLiteral("The print server did not start: ")
               + QString::fromUtf8(TestSupport::readFile(path(QStringLiteral("log/error_log"))));
    }

    // A queue whose jobs' documents go to output(document); an empty location
    // leaves the queue without one.
    bool addQueue(const QString &name, const QString &location, const QString &document)
    {
        QStringList arguments{QStringLiteral("-p"), name, QStringLiteral("-v"),
                              QStringLiteral("pdfout:") + output(document), QStringLiteral("-E")};
        if (!location.isEmpty())
            arguments << QStringLiteral("-L") << location;
        return run(QStringLiteral("lpadmin"), arguments);
    }
    bool removeQueue(const QString &name)
    {
        return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }
    bool makeDefault(const QString &name)
    {
        return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
    }

    // Where a queue's job leaves its document.
    QString output(const QString &document) const { return path(QStringLiteral("out/") + document); }

private:
    // The backend: "pdfout:<path>" stores the job's document at <path>.
    static constexpr const char *Backend =
        "#!/bin/sh\n"
        "[ $# -eq 0 ] && { echo 'file pdfout \"Unknown\" \"Keeps the document\"'; exit 0; }\n"
        "out=\"${DEVICE_URI#pdfout:}\"\n"
        "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
        "mv \"$out.part\" \"$out\"\n";

    static QString program(const QString &name)
    {
        return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                     QStringLiteral("/sbin"), QStringLiteral("/bin")});
    }
    static bool run(const QString &name, const QStringList &arguments)
    {
        QProcess process;
        process.start(program(name), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QProcess m_server;
};
