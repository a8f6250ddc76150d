// Printing on a real print queue: a print server of the test's own (cupsd on a
// socket in a temporary folder) with one queue, the default printer, whose
// backend keeps each job's document in a file. Skipped where the print server's
// programs are not installed.
#include "GuiEditor.h"

#include "core/SharedTexts.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "desktop/printing/PrinterOutput.h"
#include "support/Printout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString QueueName = QStringLiteral("Printroom");
const QString QueueLocation = QStringLiteral("Plant office");
const QString SystemServerBin = QStringLiteral("/usr/lib/cups");

// The backend: "pdfout:<path>" stores the job's document at <path>.
const char *const Backend =
    "#!/bin/sh\n"
    "[ $# -eq 0 ] && { echo 'file pdfout \"Unknown\" \"Keeps the document\"'; exit 0; }\n"
    "out=\"${DEVICE_URI#pdfout:}\"\n"
    "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
    "mv \"$out.part\" \"$out\"\n";

QString program(const QString &name)
{
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

bool run(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(program(name), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

}   // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_server;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString printout() const { return path("out/printout.pdf"); }

    bool writeServerFiles()
    {
        const QString root = m_dir.path();
        QByteArray files = "FileDevice No\nServerRoot " + root.toUtf8() + "\nRequestRoot " + root.toUtf8()
                           + "/spool\nCacheDir " + root.toUtf8() + "/cache\nStateDir " + root.toUtf8()
                           + "/state\nTempDir " + root.toUtf8() + "/spool\nServerBin " + root.toUtf8()
                           + "/bin\nDataDir /usr/share/cups\nErrorLog " + root.toUtf8()
                           + "/log/error_log\nAccessLog " + root.toUtf8() + "/log/access_log\nPageLog "
                           + root.toUtf8() + "/log/page_log\n";
        // The server refuses to run jobs as the administrator; it runs them as
        // its own user then, and as the user who started it otherwise.
        if (getuid() != 0)
            files += QByteArray("User ") + getpwuid(getuid())->pw_name + "\n";
        const QByteArray server =
            "Listen " + path("cups.sock").toUtf8()
            + "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        if (!TestSupport::writeFile(path("cups-files.conf"), files)
            || !TestSupport::writeFile(path("cupsd.conf"), server))
            return false;
        for (const char *folder : {"spool", "cache", "state", "log", "out", "bin/backend"})
            if (!QDir().mkpath(path(folder)))
                return false;
        // The system's server programs, with the backend in place of the system's.
        for (const QFileInfo &entry : QDir(SystemServerBin).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (entry.fileName() != "backend"
                && !QFile::link(entry.filePath(), path("bin/" + entry.fileName())))
                return false;
        const QString backend = path("bin/backend/pdfout");
        if (!TestSupport::writeFile(backend, Backend))
            return false;
        // The jobs' user reaches the output folder.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        return QFile::setPermissions(backend, open) && QFile::setPermissions(root, open)
               && QFile::setPermissions(path("out"), open | QFile::WriteGroup | QFile::WriteOther);
    }

private slots:
    void initTestCase()
    {
        TestSupport::scriptMessages();
        QVERIFY2(Printout::readable(), "pdftotext and pdfinfo (poppler-utils) read the printouts back");
        if (program("cupsd").isEmpty() || program("lpadmin").isEmpty() || program("lpstat").isEmpty())
            QSKIP("The print server (cups-daemon, cups-client) is not installed.");
        QVERIFY(m_dir.isValid());
        QVERIFY(writeServerFiles());

        qputenv("CUPS_SERVER", path("cups.sock").toUtf8());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        m_server.setProcessChannelMode(QProcess::ForwardedChannels);
        m_server.start(program("cupsd"), {"-f", "-c", path("cupsd.conf"), "-s", path("cups-files.conf")});
        // A machine whose security policy keeps the server from its folder does not
        // take part; what the editor does with the queue is tested once it runs.
        const bool up =
            m_server.waitForStarted()
            && QTest::qWaitFor([&] { return QFileInfo::exists(path("cups.sock")) && run("lpstat", {"-r"}); },
                               20000);
        if (!up)
            QSKIP(qPrintable("The print server did not start: "
                             + TestSupport::readFile(path("log/error_log"))));
        QVERIFY(run("lpadmin", {"-p", QueueName, "-v", "pdfout:" + printout(), "-L", QueueLocation, "-E"}));
        QVERIFY(run("lpadmin", {"-d", QueueName}));
        QVERIFY(PrinterOutput::hasDefaultPrinter());
    }
    void cleanupTestCase()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(10000);
        }
    }

    void ctrlPPrintsOnTheDefaultPrinter()
    {
        Gui::Editor e;
        QVERIFY(e.startShown());
        MessageSeam::clear();
        MessageSeam::queueAnswer(MessageButton::Yes);
        e.press(Qt::Key_P, Qt::ControlModifier);

        // The question names the queue and where it stands; no notice follows.
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"Do you wish to print the current configuration ?" + CrLf + CrLf
                             + "Printer:" + Tab + QueueName + " on " + QueueLocation + CrLf + "Font:   " + Tab
                             + "Arial" + CrLf + "Size:   " + Tab + "9"});
        QVERIFY(e.framework().printing().pdfFile().isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(printout()), 30000);
        const QStringList text = Printout(printout()).text();
        QVERIFY(text.size() > 3);
        QCOMPARE(text.first(), QString("Configuration of Communcations Channels"));
        QCOMPARE(text.at(1), QString("Tool: Zaderadododar Ezaz"));
        QVERIFY(text.contains("Name Modem Line"));
        QCOMPARE(text.last(), QString("**** End of printing ****"));
    }
};

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
