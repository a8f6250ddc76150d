// Copy, Paste, Paste Special and Duplicate of objects through the system
// clipboard: the text of the objects, foreign sections, the tool's events, names
// asked and proposed, validation, the object limit, progress and its stop, and
// texts that hold no objects.
#include "FrameworkFixture.h"

#include "framework/commands/ClipboardCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

using PasteMode = ClipboardCommands::PasteMode;

// Compared character by character, so the capital C and the space before the full stop belong to
// it.
const QString NotPasted = QStringLiteral("The data in the clipboard Can not be pasted .");

// The clipboard outlives a test, so each test that pastes sets its own text first.
void setClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// One object section per name, with a serial type.
QString sections(const QStringList &names)
{
    // The section name must match clipboardSection in the fixture's descriptor, or the paste would
    // treat the objects as foreign. {"Y"} gives "[Communication Device]", "Name=Y" and
    // "Type=*WinPort", one per line.
    QString text;
    for (const QString &name : names)
        text += QStringLiteral("[Communication Device]\nName=") + name + QStringLiteral("\nType=*WinPort\n");
    return text;
}

// Counts from 1: "Ch" and 3 give Ch1, Ch2, Ch3.
QStringList numbered(const QString &stem, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << stem + QString::number(i);
    return names;
}

}   // namespace

// Each test makes a fixture, puts text on the clipboard or selects rows, runs one command, and
// compares the rows, the tool's events and the messages shown. Answers to messages are queued
// before the command, since the command asks while it runs.
class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // Runs after each test and each data row: an answer still queued means a question the test
    // expected was not asked, and the test fails.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // Ascending list order, only the fields that are not empty, parameters in the
    // order of the column titles; the tool hears 13 and 18 for each object.
    void copyGivesOneSectionPerSelectedObject()
    {
        FrameworkFixture f({TestTool::record("Gamma", {"*TCP/IP", "", "10.0.0.1", "", "", "", "", "last"}),
                            TestTool::record("Alpha", {"*WinPort", "First line", "Com2"}),
                            TestTool::record("Beta", {"*WinPort"})});
        // Row 2 is given before row 1 to show that the text follows the list and not the order of
        // selecting.
        f.select({2, 1});
        f.tool.events.clear();
        QVERIFY(f.editor.clipboardCommands().CopyCommand());
        QCOMPARE(clipboard(), QStringLiteral("[Communication Device]\nName=Gamma\nType=*TCP/IP\n"
                                             "Attribute1=10.0.0.1\nAttribute6=last\n"
                                             "[Communication Device]\nName=Alpha\nType=*WinPort\n"
                                             "Description=First line\nAttribute1=Com2\n"));
        QCOMPARE(f.tool.events, (QList<ToolEventCode>{ToolEventCode::Copied, ToolEventCode::CopyStart,
                                                      ToolEventCode::Copied, ToolEventCode::CopyStart}));
        // With the first event the tool gets the section line alone, before any field has been
        // added.
        QCOMPARE(f.tool.eventTexts.first(), QStringLiteral("[Communication Device]\n"));
        // Alpha is object 2, the last one copied, although the focus row is 1.
        QCOMPARE(f.editor.pane()[ObjectRecord::Name], QStringLiteral("Alpha"));
        QVERIFY(!f.editor.document().isModified());
    }

    // A No to CopyStart leaves out the fields but not the section line, and the walk goes on to
    // the next object. The command still reports success.
    void copyRefusedByTheToolGivesEmptySections()
    {
        FrameworkFixture f(FrameworkFixture::named({"A", "B"}));
        f.select({1, 2});
        f.tool.results[ToolEventCode::CopyStart] = ToolEventResult::No;
        QVERIFY(f.editor.clipboardCommands().CopyCommand());
        QCOMPARE(clipboard(), QStringLiteral("[Communication Device]\n[Communication Device]\n"));
    }

    void copyWithNothingSelected()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.select({});
        // A known text, so that the last comparison can show that a refused copy leaves the
        // clipboard alone.
        setClipboard(QStringLiteral("kept"));
        TestSupport::queueAnswers({"Ok"});
        QVERIFY(!f.editor.clipboardCommands().CopyCommand());
        QCOMPARE(MessageSeam::shown(), QStringList{"One or more Communication Channels must be selected."});
        QCOMPARE(clipboard(), QStringLiteral("kept"));
    }

    // The pasted objects go after the focus row, in text order, and are the only
    // ones selected; the tool hears 19 and 6 (with the name as read) per object and
    // 8 at the end. An unknown parameter is left out once the user said OK to it.
    void pastedObjectsFollowTheFocusRowSelected()
    {
        FrameworkFixture f(FrameworkFixture::named({"A", "B", "C"}));
        // The focus row is 2, object B, so the new objects take rows 3 and 4 and C moves from 3 to
        // 5.
        f.click({1, 2}, 2);
        // Lower case and CR LF on purpose: the section must be recognised whatever its case, and
        // no CR may stay in the values. Y follows with plain LF in the same text.
        setClipboard(QStringLiteral("[communication device]\r\nName=X\r\nDescription=From CR LF\r\n"
                                    "Unknown=ignored\r\n")
                     + sections({"Y"}));
        f.tool.events.clear();
        // One answer is enough, as only X has a parameter that matches no column title.
        MessageSeam::queueAnswer(MessageButton::Ok);
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);

        QCOMPARE(f.rows(), (QStringList{"", "A", "B", "X", "Y", "C"}));
        QCOMPARE(f.flagged(), (QList<int>{3, 4}));
        QCOMPARE(f.listSelection(), (QList<int>{3, 4}));
        // Compares the whole record, so the unknown parameter must not have landed in another
        // field, and the type stays empty because the text gave none.
        QCOMPARE(f.editor.objects()[3], TestTool::record("X", {"", "From CR LF"}));
        QCOMPARE(f.editor.objects()[4], TestTool::record("Y", {"*WinPort"}));
        QCOMPARE(f.tool.events, (QList<ToolEventCode>{ToolEventCode::PasteStart, ToolEventCode::Paste,
                                                      ToolEventCode::PasteStart, ToolEventCode::Paste,
                                                      ToolEventCode::ObjectsChanged}));
        // The texts are kept in step with the events, so entry 1 belongs to the first Paste event.
        QCOMPARE(f.tool.eventTexts.at(1), QStringLiteral("X"));
        QVERIFY(f.editor.document().isModified());
        QCOMPARE(MessageSeam::shown().size(), 1);
        QVERIFY(MessageSeam::shown().first().contains(QStringLiteral("\r\nX: Unknown\r\n")));
    }

    void pasteRefusals_data()
    {
        QTest::addColumn<ToolEventCode>("code");
        QTest::addColumn<ToolEventResult>("result");
        QTest::addColumn<QStringList>("rows");
        // The three sections still become objects, but without their names. The test tool then
        // proposes a name for each, starting from Channel1 and avoiding those already taken.
        QTest::newRow("PasteStart refused: fields stay empty, names proposed")
            << ToolEventCode::PasteStart << ToolEventResult::No
            << QStringList{"", "Channel1", "Channel2", "Channel3"};
        // The refusal of A ends the whole paste: B and C are not tried and only the empty row is
        // left.
        QTest::newRow("Paste refused: the walk ends")
            << ToolEventCode::Paste << ToolEventResult::No << QStringList{""};
    }

    void pasteRefusals()
    {
        QFETCH(ToolEventCode, code);
        QFETCH(ToolEventResult, result);
        QFETCH(QStringList, rows);
        FrameworkFixture f;
        f.tool.results[code] = result;
        setClipboard(sections({"A", "B", "C"}));
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);
        QCOMPARE(f.rows(), rows);
        // Told once at the end however many objects were pasted, even when it was none.
        QCOMPARE(f.tool.count(ToolEventCode::ObjectsChanged), 1);
    }

    void foreignSections_data()
    {
        QTest::addColumn<ToolEventResult>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("shown");
        // Yes is what the test tool answers when nothing else is set, and for a foreign section it
        // means refusal with a message. What was pasted before it, here A, stays.
        QTest::newRow("refused with the message")
            << ToolEventResult::Yes << QStringList{"", "A"} << 1 << QStringList{NotPasted};
        QTest::newRow("stopped silently")
            << ToolEventResult::No << QStringList{"", "A"} << 1 << QStringList{};
        QTest::newRow("all accepted")
            << ToolEventResult::AcceptAll << QStringList{"", "A", "B", "C", "D"} << 1 << QStringList{};
        // AcceptThis covers a single section, so the tool is asked for Route and again for Other.
        // AcceptAll above settles both with one question.
        QTest::newRow("each accepted")
            << ToolEventResult::AcceptThis << QStringList{"", "A", "B", "C", "D"} << 2 << QStringList{};
    }

    void foreignSections()
    {
        QFETCH(ToolEventResult, answer);
        QFETCH(QStringList, rows);
        QFETCH(int, asked);
        QFETCH(QStringList, shown);
        FrameworkFixture f;
        f.tool.results[ToolEventCode::ForeignSection] = answer;
        // Two foreign sections stand between two of the editor's own: A shows what is kept when
        // the paste ends early, and D that it goes on after accepted ones.
        setClipboard(sections({"A"}) + "[Route]\nName=B\n[Other]\nName=C\n" + sections({"D"}));
        // Queued only where a message is due, because cleanup() fails the test over an answer left
        // unused.
        if (!shown.isEmpty())
            TestSupport::queueAnswers({"Ok"});
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);
        QCOMPARE(f.rows(), rows);
        QCOMPARE(f.tool.count(ToolEventCode::ForeignSection), asked);
        // The tool gets the name of the section without its brackets.
        QCOMPARE(f.tool.eventTexts.at(f.tool.events.indexOf(ToolEventCode::ForeignSection)),
                 QStringLiteral("Route"));
        QCOMPARE(MessageSeam::shown(), shown);
    }

    void noObjectsInTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("plain words") << "Boiler house";
        // Words in front spoil the whole text: the valid section after them is not pasted either.
        QTest::newRow("words before the sections") << "Boiler house\n" + sections({"A"});
        QTest::newRow("key without a section") << "Name=A\nType=*WinPort\n";
    }

    void noObjectsInTheText()
    {
        QFETCH(QString, text);
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.select({1});
        setClipboard(text);
        f.tool.events.clear();
        TestSupport::queueAnswers({"Ok"});
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);
        QCOMPARE(MessageSeam::shown(), QStringList{NotPasted});
        QCOMPARE(f.rows(), (QStringList{"", "A"}));
        // The text is refused before the tool hears anything, not even ObjectsChanged, unlike a
        // paste that begins and is then refused by the tool.
        QCOMPARE(f.tool.events, QList<ToolEventCode>{});
        QVERIFY(!f.editor.document().isModified());
    }

    // A name in use goes through the conflict question; an object the tool refuses
    // is skipped with the tool's own message and the others are pasted.
    void nameConflictAndRefusedObject()
    {
        // No row is selected, so the objects go in after the empty row 0 and stand before A.
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        f.tool.invalidNames = QStringList{"Bad"};
        setClipboard(sections({"a", "Bad", "C"}));
        TestSupport::queueAnswers({"Yes"});
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);
        // "a" conflicts with "A", so names are compared without regard to case, and the proposed
        // name keeps the case of the pasted one. "Bad" adds no message here, as telling the user
        // is left to the tool.
        QCOMPARE(MessageSeam::shown(), QStringList{"The Communication Channel a already exists. "
                                                   "Do you wish to use the name a1 instead?"});
        QCOMPARE(f.rows(), (QStringList{"", "a1", "C", "A"}));
    }

    void pasteStopsAtTheLimit()
    {
        // With 99 objects there is room for one: New1 makes 100, New2 meets the limit and ends the
        // paste. New3 is not tried, hence a single message and a single answer.
        FrameworkFixture f(FrameworkFixture::named(numbered(QStringLiteral("Old"), 99)));
        setClipboard(sections({"New1", "New2", "New3"}));
        TestSupport::queueAnswers({"Ok"});
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);
        QCOMPARE(MessageSeam::shown(), QStringList{"Can not add more Communication Channels. "
                                                   "The maximum number of Communication Channels is 100."});
        QCOMPARE(f.editor.objects().count, 100);
        // Row 1, right after the empty row. The objects pasted before the limit stay and are
        // selected as after a full paste.
        QCOMPARE(f.flagged(), QList<int>{1});
        QCOMPARE(f.editor.objects()[1][ObjectRecord::Name], QStringLiteral("New1"));
    }

    // The prompt once per object; an empty answer ends the paste and keeps what
    // was pasted before.
    void pasteSpecialAsksEachName()
    {
        FrameworkFixture f(FrameworkFixture::named({"A"}));
        setClipboard(sections({"A", "B", "C"}));
        MessageSeam::queueText(QStringLiteral("Renamed"));
        // The empty answer is for B. C is not asked for, so only two prompts are shown.
        MessageSeam::queueText(QString());
        f.editor.clipboardCommands().PasteCommand(PasteMode::Special);
        QCOMPARE(MessageSeam::shown(),
                 (QStringList{"Enter a new Communication Channel name.\r\n\r\n(Original name: A)",
                              "Enter a new Communication Channel name.\r\n\r\n(Original name: B)"}));
        QCOMPARE(f.rows(), (QStringList{"", "Renamed", "A"}));
        // The tool hears the name as it stood in the text, A, and not the one the user typed.
        QCOMPARE(f.tool.eventTexts.at(f.tool.events.indexOf(ToolEventCode::Paste)), QStringLiteral("A"));
    }

    // Names from the tool, no question; the clipboard keeps the duplicated text.
    void duplicateNamesFromTheTool()
    {
        FrameworkFixture f(FrameworkFixture::named({"Line1", "Pump", "Line2"}));
        // Two rows are selected but the focus is on row 1, so the copies go in after Line1 and not
        // after the last selected row.
        f.click({1, 2}, 1);
        f.editor.clipboardCommands().DuplicateCommand();
        QCOMPARE(MessageSeam::shown(), QStringList{});
        // Line1 becomes Line3 because Line2 is taken, though it stands further down. Pump has no
        // number yet and becomes Pump1.
        QCOMPARE(f.rows(), (QStringList{"", "Line1", "Line3", "Pump1", "Pump", "Line2"}));
        QCOMPARE(f.flagged(), (QList<int>{2, 3}));
        // The objects made by named() have no type, and empty fields are not copied, so the Type
        // lines are taken out of the expected text.
        QCOMPARE(clipboard(), sections({"Line1", "Pump"}).remove(QStringLiteral("Type=*WinPort\n")));
    }

    void progress_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("texts");
        // 40 is the largest count without progress texts, and 41 the first with them.
        QTest::newRow("40 sections: none") << 40 << QStringList{};
        // The texts come at sections 1, 7, 13, 19, 25, 31 and 37, as the section number in percent
        // of the count, rounded down: 7 of 41 is 17.07, shown as 17, and 25 of 41 is 60.98, shown
        // as 60.
        QTest::newRow("41 sections: every sixth")
            << 41 << QStringList{"Pasteing: 2% done.",  "Pasteing: 17% done.", "Pasteing: 31% done.",
                                 "Pasteing: 46% done.", "Pasteing: 60% done.", "Pasteing: 75% done.",
                                 "Pasteing: 90% done."};
    }

    void progress()
    {
        QFETCH(int, count);
        QFETCH(QStringList, texts);
        FrameworkFixture f;
        QStringList seen;
        // The progress texts, while the paste runs; the resting text follows.
        QObject::connect(&f.statusLine, &QAction::changed, [&] {
            // The signal comes for any change of the action, so a repeated text is skipped. The
            // busy test keeps out the resting text, which is set once the paste is over.
            if (f.editor.status().isBusy() && !f.statusLine.text().isEmpty()
                && (seen.isEmpty() || seen.last() != f.statusLine.text()))
                seen << f.statusLine.text();
        });
        setClipboard(sections(numbered(QStringLiteral("Ch"), count)));
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);
        QCOMPARE(seen, texts);
        QCOMPARE(f.editor.objects().count, count);
        QVERIFY(!f.editor.status().isBusy());
        // The resting text is back, and shows the document as modified by the paste.
        QCOMPARE(f.statusLine.text(), QString::fromLatin1(FrameworkFixture::Document) + "  -  Modified");
    }

    // A stop asked for at the second progress step (section 7) ends the paste
    // before that section; what was pasted stays.
    void stopRequestEndsThePaste()
    {
        FrameworkFixture f;
        QStringList seen;
        // The slot runs directly within the change of the text, so the stop is requested while the
        // paste is still at section 7. Each text counts once, however often the action reports a
        // change.
        QObject::connect(&f.statusLine, &QAction::changed, [&] {
            const QString text = f.statusLine.text();
            if (text.isEmpty() || seen.contains(text))
                return;
            seen << text;
            if (seen.size() == 2)
                f.editor.status().requestAbort();
        });
        setClipboard(sections(numbered(QStringLiteral("Ch"), 50)));
        f.editor.clipboardCommands().PasteCommand(PasteMode::Plain);
        // Sections 1 to 6 were pasted between the first progress text and the second.
        QCOMPARE(f.editor.objects().count, 6);
        QCOMPARE(f.editor.objects()[6][ObjectRecord::Name], QStringLiteral("Ch6"));
        // A stopped paste ends like a full one: the tool is told once of the change, and the busy
        // state is over.
        QCOMPARE(f.tool.count(ToolEventCode::ObjectsChanged), 1);
        QVERIFY(!f.editor.status().isBusy());
    }
};

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
