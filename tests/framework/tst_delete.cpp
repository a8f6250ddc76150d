// Delete and Cut of the selected objects: the question and its option, the walk
// from the last object to the first, the tool's events and refusals, and what is
// selected afterwards.
#include "FrameworkFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

// Runs DeleteCommand and CutCommand on five named objects and checks what goes, in which order and
// what the tool hears. logEvents() replaces the tool's answers with a function that notes the
// object of each raised event of one code and can refuse one of them, so the table of
// deleteSelected() can state the order of the walk and the effect of a refusal. The log must be
// installed and the answers queued before the command runs.
const QString DeleteQuestion =
    QStringLiteral("Do you wish to delete the selected Communication Channel(s) ?");
const QString NoneSelected = QStringLiteral("One or more Communication Channels must be selected.");

// The objects A..E.
QList<ObjectRecord> fiveObjects()
{
    return FrameworkFixture::named({"A", "B", "C", "D", "E"});
}

// Records, for each event of `code`, the name in the pane and the object's index;
// refuses the raise number `refuse` (counted from 1; 0: none).
struct EventLog {
    // Both lists grow together, so the same position in each describes the same event.
    QStringList names;
    QList<int> indexes;
};

void logEvents(FrameworkFixture &f, ToolEventCode code, EventLog &log, int refuse = 0)
{
    // The function keeps references to the fixture and the log, so both must live as long as
    // events can be raised. While it is set, the tool's `results` are not consulted.
    f.tool.answer = [&f, code, &log, refuse](ToolEventCode raised) {
        if (raised != code)
            return ToolEventResult::Yes;
        log.names << f.editor.pane()[ObjectRecord::Name];
        // Valid because the tool notes the object before it passes the event on, so the last entry
        // belongs to this event.
        log.indexes << f.tool.eventObjects.last();
        // The name has been added by now, so the size is the number of this raise: `refuse` 2
        // answers No to the second, and 0 never matches.
        return int(log.names.size()) == refuse ? ToolEventResult::No : ToolEventResult::Yes;
    };
}

}   // namespace

class TestDelete : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void deleteSelected_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("option");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("refuse");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QList<int>>("indexes");

        const QStringList all{"", "A", "B", "C", "D", "E"};
        // Going from 5 down to 1 keeps the open indexes valid: once E is gone, C is still 3 and A
        // still 1.
        QTest::newRow("asked, Yes") << QList<int>{1, 3, 5} << true << QStringList{"Yes"} << 0
                                    << QStringList{"", "B", "D"} << QStringList{"E", "C", "A"}
                                    << QList<int>{5, 3, 1};
        QTest::newRow("asked, No") << QList<int>{1, 3, 5} << true << QStringList{"No"} << 0 << all
                                   << QStringList{} << QList<int>{};
        QTest::newRow("option off") << QList<int>{1, 3, 5} << false << QStringList{} << 0
                                    << QStringList{"", "B", "D"} << QStringList{"E", "C", "A"}
                                    << QList<int>{5, 3, 1};
        // E is already gone when C is refused. The refusal ends the walk, so A stays without
        // having been announced.
        QTest::newRow("tool refuses the second")
            << QList<int>{1, 3, 5} << true << QStringList{"Yes"} << 2 << QStringList{"", "A", "B", "C", "D"}
            << QStringList{"E", "C"} << QList<int>{5, 3};
        // The question comes even with an empty selection; Yes then removes nothing and raises no
        // Delete event.
        QTest::newRow("nothing selected, asked")
            << QList<int>{} << true << QStringList{"Yes"} << 0 << all << QStringList{} << QList<int>{};
    }

    void deleteSelected()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, option);
        QFETCH(QStringList, answers);
        QFETCH(int, refuse);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, announced);
        QFETCH(QList<int>, indexes);

        FrameworkFixture f(fiveObjects());
        f.select(selected);
        f.editor.options().optionDelete = option;
        EventLog log;
        logEvents(f, ToolEventCode::Delete, log, refuse);
        f.tool.events.clear();
        TestSupport::queueAnswers(answers);

        f.editor.deleteCommands().DeleteCommand();

        QCOMPARE(MessageSeam::shown(), option ? QStringList{DeleteQuestion} : QStringList{});
        QCOMPARE(f.rows(), rows);
        QCOMPARE(f.editor.objects().count, int(rows.size()) - 1);
        // The records must have closed up in the same way as the rows; objects count from 1, past
        // the empty row 0.
        for (int i = 1; i < rows.size(); ++i)
            QCOMPARE(f.editor.objects()[i][ObjectRecord::Name], rows.at(i));
        QCOMPARE(log.names, announced);
        QCOMPARE(log.indexes, indexes);
        const bool answeredNo = answers == QStringList{"No"};
        // Only a No to the question suppresses the closing event; a refusal by the tool or an
        // empty selection does not.
        QCOMPARE(f.tool.count(ToolEventCode::ObjectsChanged), answeredNo ? 0 : 1);
        // Modified needs at least one object removed: refusing the second event still leaves E
        // deleted, while refusing the first would leave nothing changed.
        QCOMPARE(f.editor.document().isModified(), !announced.isEmpty() && refuse != 1);
    }

    // With no row left selected, the list's current row is selected.
    void focusRowSelectedAfterwards()
    {
        FrameworkFixture f(fiveObjects());
        f.select({2, 3});
        f.editor.options().optionDelete = false;
        f.editor.deleteCommands().DeleteCommand();
        QCOMPARE(f.rows(), (QStringList{"", "A", "D", "E"}));
        // Which row becomes current after the removal is left open; what counts is that there is
        // one, and that the list and the editor's flags agree on it.
        const int current = f.list->currentRow();
        QVERIFY(current >= 0);
        QCOMPARE(f.listSelection(), QList<int>{current});
        QCOMPARE(f.flagged(), QList<int>{current});
    }

    void cutWithNothingSelectedRemovesNothing()
    {
        FrameworkFixture f(fiveObjects());
        f.select({});
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        TestSupport::queueAnswers({"Ok"});
        f.editor.deleteCommands().CutCommand();
        // Unlike Delete, Cut reports an empty selection and stops before it touches the clipboard.
        QCOMPARE(MessageSeam::shown(), QStringList{NoneSelected});
        QCOMPARE(f.rows(), (QStringList{"", "A", "B", "C", "D", "E"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(f.tool.count(ToolEventCode::Cut), 0);
        QVERIFY(!f.editor.document().isModified());
    }

    // Cut asks nothing, whatever the option says, and leaves the objects' text on
    // the clipboard.
    void cutCopiesAndRemoves()
    {
        FrameworkFixture f(fiveObjects());
        f.select({2, 4});
        // The option is on but no answer is queued; a question would show up in the list of
        // messages, which must stay empty.
        f.editor.options().optionDelete = true;
        EventLog log;
        logEvents(f, ToolEventCode::Cut, log);
        f.tool.events.clear();

        f.editor.deleteCommands().CutCommand();

        QCOMPARE(MessageSeam::shown(), QStringList{});
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("[Communication Device]\nName=B\n[Communication Device]\nName=D\n"));
        QCOMPARE(f.rows(), (QStringList{"", "A", "C", "E"}));
        // The tool hears D before B, while the clipboard holds B before D: the text is in list
        // order, the removal runs backwards.
        QCOMPARE(log.names, (QStringList{"D", "B"}));
        // Cut raises its own event for an object in place of Delete, so a tool can tell the two
        // apart.
        QCOMPARE(f.tool.events.count(ToolEventCode::Delete), 0);
        QCOMPARE(f.tool.events.last(), ToolEventCode::ObjectsChanged);
        QVERIFY(f.editor.document().isModified());
    }
};

QTEST_MAIN(TestDelete)
#include "tst_delete.moc"
