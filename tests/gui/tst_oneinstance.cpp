// One editor per configuration, with the real program started twice: the second
// start hands over to the running editor and ends by itself; a running editor
// without a document takes no part.
#include "core/FileHandle.h"
#include "desktop/SingleInstance.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <memory>

namespace {

constexpr int Bound = 20000;
const QString Title = QStringLiteral("Zaderadododar Ezaz");

// The editor program running in its own process on the test's folders; killed at
// the end of the test if it is still running.
class Program {
public:
    // `win`: the Win: folder as this program is told it; the test's own when empty.
    explicit Program(const QStringList &arguments = {}, const QString &win = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!win.isEmpty())
            env.insert(QStringLiteral("VELMORA_WIN"), win);
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(ZEZ_APP_BINARY), arguments);
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(Bound);
        }
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    bool ended() const { return m_process.state() == QProcess::NotRunning; }
    bool endedNormally() const
    {
        return ended() && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

// True when an editor answers under the caption for the test's Win: folder.
bool answering(const QString &caption)
{
    QLocalSocket probe;
    probe.connectToServer(instanceServerName(caption));
    return probe.waitForConnected(1000);
}

}   // namespace

class TestOneInstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(QFile::exists(QStringLiteral(ZEZ_APP_BINARY))); }

    void secondStartHandsOverToTheRunningEditor_data()
    {
        QTest::addColumn<QString>("first");   // how the first editor runs
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("secondWin");   // how the second names the Win: folder
        QTest::newRow("editable") << "editable" << Title << "";
        QTest::newRow("read-only") << "locked"
                                   << "(" + Title + ")"
                                   << "";
        QTest::newRow("folder with a trailing slash") << "editable" << Title << "slash";
        QTest::newRow("folder through a link") << "editable" << Title << "link";
        QTest::newRow("folder with a dot part") << "editable" << Title << "dot";
    }
    void secondStartHandsOverToTheRunningEditor()
    {
        QFETCH(QString, first);
        QFETCH(QString, caption);
        QFETCH(QString, secondWin);
        TestSupport::Folders folders;
        const QString file = folders.seedWin(QStringLiteral("GuiChannels.Ini"));
        FileOpenResult held;
        if (first == "locked")
            held = TAVfileOpenReadLock(file);
        QString win;
        if (secondWin == "slash")
            win = folders.win() + "/";
        else if (secondWin == "dot")
            win = folders.win() + "/../Win/.";
        else if (secondWin == "link")
            QVERIFY(QFile::link(folders.win(), win = folders.prod() + "/WinLink"));

        Program running;
        QTRY_VERIFY_WITH_TIMEOUT(answering(caption), Bound);
        // It ends by itself, before it would show its window and wait for the user.
        Program second({}, win);
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), Bound);
        QVERIFY(second.endedNormally());
        QVERIFY(running.running());
        QVERIFY(answering(caption));
    }

    void editorWithoutADocumentTakesNoPart()
    {
        TestSupport::Folders folders;
        folders.seedWin(QStringLiteral("GuiChannels.Ini"));
        Program empty({QStringLiteral("/D= ")});
        QTRY_VERIFY_WITH_TIMEOUT(empty.running(), Bound);
        Program second;
        // The second opens the document and answers for it; the first stays as well.
        QTRY_VERIFY_WITH_TIMEOUT(answering(Title), Bound);
        QVERIFY(second.running());
        QVERIFY(empty.running());
        // A third start finds the second, not the one without a document.
        Program third;
        QTRY_VERIFY_WITH_TIMEOUT(third.ended(), Bound);
        QVERIFY(third.endedNormally());
        QVERIFY(second.running());
        QVERIFY(empty.running());
    }
};

QTEST_MAIN(TestOneInstance)
#include "tst_oneinstance.moc"
