// One editor per configuration, with the real program started twice: the second
// start hands over to the running editor and ends by itself, also while another
// process floods the running editor with calls; a running editor without a
// document takes no part.
#include "GuiEditor.h"

#include "core/FileHandle.h"
#include "desktop/SingleInstance.h"
#include "desktop/messages/MessageSeam.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <memory>
#include <sys/resource.h>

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
        return ended() && m_process.error() == QProcess::UnknownError
               && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

// True when an editor answers under the caption for the test's Win: folder.
bool answering(const QString &caption)
{
    QLocalSocket probe;
    probe.connectToServer(instanceSocketPath(caption));
    return probe.waitForConnected(1000);
}

// The flooding helper: a process that opens many connections to the editor
// answering under a caption, sends a word on each and then says nothing more.
class Flood {
public:
    Flood(const QString &caption, int connections)
    {
        m_process.start(QStringLiteral(ZEZ_INSTANCE_HELPER),
                        {QStringLiteral("flood"), caption, QString::number(connections)});
    }
    ~Flood()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(Bound))
            m_process.kill();
    }
    // True once it has said the line ("flooding": every connection is open;
    // "dropped": the editor has closed every one).
    bool said(const QByteArray &line)
    {
        m_output += m_process.readAllStandardOutput();
        return m_output.split('\n').contains(line);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// The soft limit of this process's open descriptors lowered for the life of the
// object to `headroom` descriptors above the highest one open now, so that a
// flood of a few hundred calls would take the last one.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t headroom)
    {
        if (::getrlimit(RLIMIT_NOFILE, &m_saved) != 0)
            return;
        rlim_t highest = 0;
        QDirIterator fds(QStringLiteral("/proc/self/fd"),
                         QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        while (fds.hasNext())
            highest = std::max<rlim_t>(highest, fds.next().section(QLatin1Char('/'), -1).toULong());
        rlimit lowered = m_saved;
        lowered.rlim_cur = std::min(m_saved.rlim_cur, highest + 1 + headroom);
        m_set = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~DescriptorLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

}   // namespace

class TestOneInstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(QStringLiteral(ZEZ_APP_BINARY)));
        TestSupport::scriptMessages();
    }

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

    // Another process of the user opens far more connections than the editor may
    // hold descriptors, sends a word on each and says nothing more. The editor
    // keeps few of them, drops those after a second, goes on saving, and a second
    // start on the same file still finds it and ends.
    void floodedEditorSavesAndHandsOver()
    {
        MessageSeam::clear();
        Gui::Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        DescriptorLimit limit(100);
        QVERIFY(limit.isSet());
        Flood flood(Title, 400);
        QTRY_VERIFY_WITH_TIMEOUT(flood.said("flooding"), Bound);

        editor.clickRow(2);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
        TestSupport::queueAnswers({QStringLiteral("Yes")});
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{QStringLiteral("Do you wish to keep the ongoing Change.")});
        QVERIFY(contentOf(editor.configFile()).contains("Description=Dial-up line!"));
        QVERIFY(!editor.framework().document().isModified());

        Program second;
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), Bound);
        QVERIFY(second.endedNormally());
        QTRY_VERIFY_WITH_TIMEOUT(flood.said("dropped"), Bound);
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
