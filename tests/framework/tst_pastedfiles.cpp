// The "CopyFile" sections of a pasted text: the question that lists every copy
// before any file is touched, logical paths, folder destinations, patterns, the
// three overwrite modes decided by file times, and the failures that end a paste.
#include "FrameworkFixture.h"

#include "core/FileOperations.h"
#include "framework/commands/ClipboardCommands.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>

namespace {

using PasteMode = ClipboardCommands::PasteMode;

// The opening words of the copy question. The tests use them to tell the question from the
// messages that may follow it.
const QString Question = QStringLiteral("The data in the clipboard asks to copy these files:");
// A fixed time instead of the clock: the tests make the destination 60 older or newer than this,
// so the outcome of ifnewer does not depend on when they run.
constexpr qint64 SourceTime = 1600000000;

// The closing line break lets the next section start on a line of its own when texts are joined.
QString channel(const QString &name)
{
    return QStringLiteral("[Communication Device]\nName=") + name + QStringLiteral("\n");
}

// Prod:\Data holds a.dat, b.dat and c.txt; Win:\Target holds an older or newer a.dat.
struct Files {
    // Must stay the first member: data and target are initialised from its folders, and members
    // are initialised in the order of their declaration.
    FrameworkFixture f;
    QString data = f.folders.prod() + QStringLiteral("/Data");
    QString target = f.folders.win() + QStringLiteral("/Target");

    // By default the destination is older than the source, so ifnewer replaces it.
    explicit Files(qint64 targetTime = SourceTime - 60)
    {
        QDir().mkpath(data);
        QDir().mkpath(target);
        for (const char *name : {"a.dat", "b.dat", "c.txt"}) {
            const QString path = data + QLatin1Char('/') + QLatin1String(name);
            TestSupport::writeFile(path, "new " + QByteArray(name));
            // Set after the writing, which would otherwise leave the current time on the file.
            setFileTime(path, SourceTime);
        }
        TestSupport::writeFile(target + QStringLiteral("/a.dat"), "old a.dat");
        setFileTime(target + QStringLiteral("/a.dat"), targetTime);
    }
    // The files of Win:\Target as "name: content".
    QStringList targetFiles() const
    {
        QStringList result;
        // Sorted by name, so the result can be compared with a fixed list.
        for (const QString &name : QDir(target).entryList(QDir::Files, QDir::Name))
            result << name + QStringLiteral(": ")
                          + QString::fromLatin1(TestSupport::readFile(target + '/' + name));
        return result;
    }
    void paste(const QString &copyFile)
    {
        // The copy sections stand between two objects. If After is missing from the rows, the
        // paste ended at a copy section; if both are there, it went on to the end.
        QGuiApplication::clipboard()->setText(channel("Before") + copyFile + channel("After"));
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);
    }
};

}   // namespace

// Each test builds a Files, queues the answers to the messages it expects, pastes, and then
// compares target files, messages and list rows.
class TestPastedFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // An answer left over means that an expected question or message never came, which fails the
    // test.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // Each copy agreed to; "%P" stands for the Prod: folder, "%W" for Win:.
    void copies_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("targetNewer");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("rows");

        const QStringList both{"", "Before", "After"};
        // What a paste leaves when a copy section ends it: the object before the section stays,
        // the one after it is not reached.
        const QStringList first{"", "Before"};
        const QStringList untouched{"a.dat: old a.dat"};
        // DATA and target are written in another letter case than the folders on disk, and still
        // have to lead to them.
        QTest::newRow("logical source into a folder, ifnewer, source newer")
            << "[CopyFile]\nSource=Prod:\\DATA\\a.dat\nDestination=Win:\\target\\\nOverWrite=ifnewer\n"
            << false << QStringList{"a.dat: new a.dat"} << QStringList{} << both;
        QTest::newRow("ifnewer, destination newer")
            << "[copyfile]\nSource=Prod:\\Data\\a.dat\nDestination=Win:\\"
               "Target\\\nOverWrite=IfNewer\n"
            << true << untouched << QStringList{} << both;
        // An empty value counts as given. Leaving the whole line out is a different case, tested
        // in missingParameterEndsSilently.
        QTest::newRow("empty OverWrite is ifnewer")
            << "[CopyFile]\nSource=Prod:\\Data\\a.dat\nDestination=Win:\\Target\\\nOverWrite=\n"
            << false << QStringList{"a.dat: new a.dat"} << QStringList{} << both;
        QTest::newRow("yes replaces a newer destination")
            << "[CopyFile]\nSource=Prod:\\Data\\a.dat\nDestination=Win:\\Target\\\nOverWrite=Yes\n"
            << true << QStringList{"a.dat: new a.dat"} << QStringList{} << both;
        QTest::newRow("no keeps an older destination")
            << "[CopyFile]\nSource=Prod:\\Data\\a.dat\nDestination=Win:\\Target\\\nOverWrite=NO\n"
            << false << untouched << QStringList{} << both;
        // Without a backslash at the end the destination is the name of the new file, so a.dat
        // stays untouched beside it.
        QTest::newRow("destination file name")
            << "[CopyFile]\nSource=Prod:\\Data\\b.dat\nDestination=Win:\\Target\\copy.dat\nOverWrite=YES\n"
            << false << QStringList{"a.dat: old a.dat", "copy.dat: new b.dat"} << QStringList{} << both;
        // *.DAT matches a.dat and b.dat because letter case is ignored, while c.txt is not copied.
        QTest::newRow("pattern into a folder")
            << "[CopyFile]\nSource=Prod:\\Data\\*.DAT\nDestination=Win:\\Target\\\nOverWrite=YES\n"
            << true << QStringList{"a.dat: new a.dat", "b.dat: new b.dat"} << QStringList{} << both;
        QTest::newRow("pattern with one-character wildcard")
            << "[CopyFile]\nSource=Prod:\\Data\\?.txt\nDestination=Win:\\Target\\\nOverWrite=YES\n"
            << false << QStringList{"a.dat: old a.dat", "c.txt: new c.txt"} << QStringList{} << both;
        // A missing file is reported after the question has been agreed to, and After is still
        // pasted, unlike in the two rows below.
        QTest::newRow("missing source file: the paste goes on")
            << "[CopyFile]\nSource=Prod:\\Data\\gone.dat\nDestination=Win:\\Target\\\nOverWrite=YES\n"
            << false << untouched << QStringList{"The file %P/Data/gone.dat does not exist."} << both;
        // A pattern may match several files, so the destination has to end with a backslash, even
        // though Target exists as a folder. The message gives the source as written and the
        // destination as a physical path.
        QTest::newRow("pattern into no folder")
            << "[CopyFile]\nSource=Prod:\\Data\\*.dat\nDestination=Win:\\Target\nOverWrite=YES\n"
            << false << untouched
            << QStringList{"Can not copy the files 'Prod:\\Data\\*.dat to '%W/Target'. "
                           "The destination must be a folder, and end with a '\\' character!"}
            << first;
        QTest::newRow("OverWrite not understood")
            << "[CopyFile]\nSource=Prod:\\Data\\a.dat\nDestination=Win:\\Target\\\nOverWrite=Always\n"
            << false << untouched << QStringList{"Can not understand parameter setting 'OverWrite = Always'."}
            << first;
    }

    void copies()
    {
        QFETCH(QString, section);
        QFETCH(bool, targetNewer);
        QFETCH(QStringList, files);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, rows);
        Files env(targetNewer ? SourceTime + 60 : SourceTime - 60);
        // Yes agrees to the copying, and one Ok follows for each expected message.
        QStringList answers{"Yes"};
        for (int i = 0; i < messages.size(); ++i) {
            // The folders exist only once env is built, so the data rows carry placeholders that
            // are filled in here.
            messages[i].replace(QStringLiteral("%P"), env.f.folders.prod());
            messages[i].replace(QStringLiteral("%W"), env.f.folders.win());
            answers << QStringLiteral("Ok");
        }
        TestSupport::queueAnswers(answers);
        env.paste(section);
        QCOMPARE(env.targetFiles(), files);
        const QStringList shown = MessageSeam::shown();
        QVERIFY(!shown.isEmpty() && shown.first().startsWith(Question));
        // The first text shown is the question, so the rest must be exactly the expected messages.
        QCOMPARE(shown.mid(1), messages);
        QCOMPARE(env.f.rows(), rows);
        // A copied file takes over the time of its source. If it got the time of copying, a later
        // ifnewer would take it for newer than an unchanged source.
        if (files.first() == QLatin1String("a.dat: new a.dat"))
            QCOMPARE(fileTime(env.target + QStringLiteral("/a.dat")), std::optional<qint64>(SourceTime));
    }

    // One question lists every copy with physical paths before anything is done, a
    // pattern as the files it matches.
    void questionListsEveryCopy()
    {
        Files env;
        // Cancel ends the paste at the question, so only its text is left to compare.
        TestSupport::queueAnswers({"Cancel"});
        env.paste("[CopyFile]\nSource=Prod:\\Data\\a.dat\nDestination=Win:\\Target\\\nOverWrite=ifnewer\n"
                  "[CopyFile]\nSource=Prod:\\Data\\*.dat\nDestination=Win:\\Target\\\nOverWrite=yes\n"
                  "[CopyFile]\nSource=Prod:\\Data\\b.dat\nDestination=Win:\\Target\\b.old\nOverWrite=No\n");
        const QString p = env.f.folders.prod();
        const QString w = env.f.folders.win();
        // The pattern is listed as a.dat and b.dat. The copy of a.dat thus appears twice, once for
        // each section that asks for it, and the lines keep the order of the sections.
        QCOMPARE(MessageSeam::shown(),
                 QStringList{
                     Question + "\r\n\r\n" + p + "/Data/a.dat -> " + w
                     + "/Target/a.dat (replace if newer)\r\n" + p + "/Data/a.dat -> " + w
                     + "/Target/a.dat (replace)\r\n" + p + "/Data/b.dat -> " + w
                     + "/Target/b.dat (replace)\r\n" + p + "/Data/b.dat -> " + w
                     + "/Target/b.old (keep an existing file)\r\n\r\n"
                     + "Do you wish to copy them? No pastes the Communication Channels without copying "
                       "any file."});
    }

    // A pipe among the sources, named and by a pattern: the question names it as
    // skipped, the paste returns without waiting for it, and the regular files
    // are copied.
    void pipeSourceIsSkipped()
    {
        Files env;
        // Opening a pipe for reading can wait endlessly for a writer, so the watchdog has to be in
        // place before the paste.
        const TestSupport::PipeWatchdog watchdog(env.data + QStringLiteral("/pipe.dat"));
        QVERIFY(watchdog.isMade());
        TestSupport::queueAnswers({"Yes"});
        // The second section reaches the pipe again, as *.dat matches pipe.dat too.
        env.paste("[CopyFile]\nSource=Prod:\\Data\\pipe.dat\nDestination=Win:\\Target\\\nOverWrite=YES\n"
                  "[CopyFile]\nSource=Prod:\\Data\\*.dat\nDestination=Win:\\Target\\\nOverWrite=YES\n");
        QVERIFY(!watchdog.timedOut());
        const QString p = env.f.folders.prod();
        const QString w = env.f.folders.win();
        const QString skipped = p + "/Data/pipe.dat: not a regular file: skipped";
        // The skipped line stands where the copy would have stood: first for the named pipe, then
        // after a.dat and b.dat in the pattern's order. Nothing else is shown, so skipping raises
        // no message of its own.
        QCOMPARE(MessageSeam::shown(),
                 QStringList{Question + "\r\n\r\n" + skipped + "\r\n" + p + "/Data/a.dat -> " + w
                             + "/Target/a.dat (replace)\r\n" + p + "/Data/b.dat -> " + w
                             + "/Target/b.dat (replace)\r\n" + skipped + "\r\n\r\n"
                             + "Do you wish to copy them? No pastes the Communication Channels without "
                               "copying any file."});
        QCOMPARE(env.targetFiles(), (QStringList{"a.dat: new a.dat", "b.dat: new b.dat"}));
        QCOMPARE(env.f.rows(), (QStringList{"", "Before", "After"}));
    }

    // The answer decides what is copied and pasted; the Edit menu's Undo names a
    // paste that copied files as one whose files stay, and taking it back leaves
    // them where they were copied.
    void questionAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("undo");   // the Edit menu's Undo item afterwards
        QTest::newRow("Yes: files and objects")
            << "Yes" << QStringList{"a.dat: new a.dat", "b.dat: new b.dat"}
            << QStringList{"", "Before", "After"} << "&Undo Paste (copied files stay)";
        // Without copied files the Undo item has no addition, as taking the paste back then leaves
        // nothing behind.
        QTest::newRow("No: objects only")
            << "No" << QStringList{"a.dat: old a.dat"} << QStringList{"", "Before", "After"} << "&Undo Paste";
        QTest::newRow("Cancel: nothing")
            << "Cancel" << QStringList{"a.dat: old a.dat"} << QStringList{""} << "&Undo";
    }

    void questionAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, files);
        QFETCH(QStringList, rows);
        QFETCH(QString, undo);
        Files env;
        TestSupport::queueAnswers({answer});
        // Cleared after the setup, so that only events caused by the paste are counted.
        env.f.tool.events.clear();
        env.paste("[CopyFile]\nSource=Prod:\\Data\\*.dat\nDestination=Win:\\Target\\\nOverWrite=\n");
        QCOMPARE(env.targetFiles(), files);
        QCOMPARE(env.f.rows(), rows);
        // The empty row is always in the list, so more than one row means that objects were
        // pasted.
        QCOMPARE(env.f.editor.document().isModified(), rows.size() > 1);
        // Two pasted objects still raise a single ObjectsChanged, and a cancelled paste raises
        // none.
        QCOMPARE(env.f.tool.count(ToolEventCode::ObjectsChanged), rows.size() > 1 ? 1 : 0);
        QCOMPARE(env.f.menuUndo.text(), undo);

        // After Cancel there is no paste to take back, and the call must then change nothing.
        env.f.editor.history().undoFromMenu();
        QCOMPARE(env.f.rows(), QStringList{""});
        // Undo removes the objects only: after Yes the new a.dat and b.dat are still in the target
        // folder.
        QCOMPARE(env.targetFiles(), files);
    }

    // A section without one of its three parameters ends the paste without a word,
    // and without a question when it is the only copy.
    void missingParameterEndsSilently()
    {
        Files env;
        // The OverWrite line is left out altogether. No answer is queued, since neither a question
        // nor a message may come.
        env.paste("[CopyFile]\nSource=Prod:\\Data\\a.dat\nDestination=Win:\\Target\\\n");
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QCOMPARE(env.f.rows(), (QStringList{"", "Before"}));
        QCOMPARE(env.targetFiles(), QStringList{"a.dat: old a.dat"});
    }
};

QTEST_MAIN(TestPastedFiles)
#include "tst_pastedfiles.moc"
