// The history of changes on its own: the limit of its steps, a step inside
// another merged or kept apart, the selection each step puts back, and a saved
// state that the limit pushes out of the history.
#include "FrameworkFixture.h"

#include "framework/editing/UndoHistory.h"

#include <QTest>

namespace {

const QString Change = QStringLiteral("Change");

// One command that gives object `index` the description `text`.
void describe(FrameworkFixture &f, const QString &text, int index = 1)
{
    UndoHistory::Step step(f.editor.history(), Change);
    f.editor.toolAccess().objects[index][ObjectRecord::Description] = text;
}

QString description(const FrameworkFixture &f, int index = 1)
{
    return f.editor.objects()[index][ObjectRecord::Description];
}

// Where the history stands as a user sees it: the list's rows and the first
// object's description.
QString shown(const FrameworkFixture &f)
{
    return f.rows().mid(1).join(QLatin1Char(',')) + QStringLiteral(" / ") + description(f);
}

}   // namespace

class TestUndoHistory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // The history keeps the last 100 steps: beyond them the oldest go, and Undo
    // stops at the state the oldest one kept starts from; Redo goes back to the
    // last.
    void theOldestStepsGoPastTheLimit_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("undoable");
        QTest::addColumn<QString>("oldest");   // the description Undo goes back to
        QTest::newRow("below the limit") << 99 << 99 << "";
        QTest::newRow("at the limit") << 100 << 100 << "";
        QTest::newRow("one past") << 101 << 100 << "1";
        QTest::newRow("far past") << 250 << 100 << "150";
    }
    void theOldestStepsGoPastTheLimit()
    {
        QFETCH(int, steps);
        QFETCH(int, undoable);
        QFETCH(QString, oldest);
        FrameworkFixture f(FrameworkFixture::named({"A", "B"}));
        UndoHistory &history = f.editor.history();
        for (int n = 1; n <= steps; ++n)
            describe(f, QString::number(n));

        int undone = 0;
        while (history.canUndo()) {
            history.undo();
            ++undone;
            // Each Undo takes back one step, no more.
            if (undone < undoable)
                QCOMPARE(description(f), QString::number(steps - undone));
        }
        QCOMPARE(undone, undoable);
        QCOMPARE(description(f), oldest);
        QCOMPARE(f.rows(), QStringList({"", "A", "B"}));

        while (history.canRedo())
            history.redo();
        QCOMPARE(description(f), QString::number(steps));
        QVERIFY(!history.canRedo());
    }

    // A step opened inside another command's: merged into it, the whole command
    // is one step; kept apart (an edit confirmed on the way into a delete), it is
    // taken back by itself after the rest of the command, unless it changed
    // nothing.
    void aStepInsideAnother_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("innerChanges");
        // After each Undo: the step taken back, then what the window shows.
        QTest::addColumn<QStringList>("undone");
        QTest::newRow("merged") << false << true << QStringList{"Delete: A,B,C / "};
        QTest::newRow("own") << true << true << QStringList{"Delete: A,B,C / edited", "Change: A,B,C / "};
        QTest::newRow("own, changing nothing") << true << false << QStringList{"Delete: A,B,C / "};
    }
    void aStepInsideAnother()
    {
        QFETCH(bool, own);
        QFETCH(bool, innerChanges);
        QFETCH(QStringList, undone);
        FrameworkFixture f(FrameworkFixture::named({"A", "B", "C"}));
        UndoHistory &history = f.editor.history();
        {
            UndoHistory::Step command(history, QStringLiteral("Delete"));
            {
                UndoHistory::Step inner(history, Change,
                                        own ? UndoHistory::Step::Nesting::Own
                                            : UndoHistory::Step::Nesting::Merge);
                if (innerChanges)
                    f.editor.toolAccess().objects[1][ObjectRecord::Description] = QStringLiteral("edited");
            }
            f.editor.objectOps().RemoveObject(2);
        }
        const QString done = shown(f);
        QCOMPARE(done, innerChanges ? QString("A,C / edited") : QString("A,C / "));

        QStringList steps;
        while (history.canUndo()) {
            const QString text = history.undoText();
            history.undo();
            steps << text + QStringLiteral(": ") + shown(f);
        }
        QCOMPARE(steps, undone);
        while (history.canRedo())
            history.redo();
        QCOMPARE(shown(f), done);
    }

    // Steps share the document's contents, one state to the next, but each puts
    // back the selection as its own command found and left it, also when the
    // user moved the selection between two commands.
    void eachStepPutsBackItsOwnSelection()
    {
        FrameworkFixture f(FrameworkFixture::named({"A", "B", "C"}));
        UndoHistory &history = f.editor.history();
        f.select({1});
        describe(f, QStringLiteral("first"), 1);
        f.select({3});
        describe(f, QStringLiteral("third"), 3);
        f.select({2});

        history.undo();
        QCOMPARE(f.listSelection(), QList<int>{3});
        QCOMPARE(description(f, 3), QString());
        QCOMPARE(description(f, 1), QString("first"));
        history.undo();
        QCOMPARE(f.listSelection(), QList<int>{1});
        QCOMPARE(description(f, 1), QString());
        history.redo();
        QCOMPARE(f.listSelection(), QList<int>{1});
        QCOMPARE(description(f, 1), QString("first"));
        history.redo();
        QCOMPARE(f.listSelection(), QList<int>{3});
        QCOMPARE(description(f, 3), QString("third"));
    }

    // The document is unmodified only at the state last saved. A saved state that
    // the limit pushed out of the history can be reached by no Undo or Redo: the
    // document stays modified, and its window says so, until it is saved again.
    void aSavedStatePushedOutOfTheHistory_data()
    {
        QTest::addColumn<int>("before");   // steps before the save
        QTest::addColumn<int>("after");   // steps after it
        // The number of steps undone where the document reads unmodified, from
        // the last step back to the oldest kept.
        QTest::addColumn<QList<int>>("unmodifiedAt");
        QTest::newRow("saved state kept, the oldest") << 1 << 100 << QList<int>{100};
        QTest::newRow("saved state kept, within") << 20 << 90 << QList<int>{90};
        QTest::newRow("opened state pushed out") << 0 << 101 << QList<int>{};
        QTest::newRow("saved state pushed out") << 3 << 150 << QList<int>{};
    }
    void aSavedStatePushedOutOfTheHistory()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QList<int>, unmodifiedAt);
        FrameworkFixture f(FrameworkFixture::named({"A", "B"}));
        UndoHistory &history = f.editor.history();
        Document &document = f.editor.document();
        for (int n = 1; n <= before; ++n)
            describe(f, QStringLiteral("before %1").arg(n));
        document.SaveCommand();
        QVERIFY(!document.isModified());
        for (int n = 1; n <= after; ++n)
            describe(f, QStringLiteral("after %1").arg(n));

        // The steps undone where the document reads unmodified, and those where
        // the window's mark of unsaved changes says otherwise than the document.
        QList<int> unmodified, markAmiss;
        for (int undone = 0;; ++undone) {
            if (!document.isModified())
                unmodified << undone;
            if (f.window.isWindowModified() != document.isModified())
                markAmiss << undone;
            if (!history.canUndo())
                break;
            history.undo();
        }
        QCOMPARE(unmodified, unmodifiedAt);
        QCOMPARE(markAmiss, QList<int>());
        while (history.canRedo())
            history.redo();
        QVERIFY(document.isModified());

        document.SaveCommand();
        QVERIFY(!document.isModified());
        QVERIFY(!f.window.isWindowModified());
        history.undo();
        QVERIFY(document.isModified());
        history.redo();
        QVERIFY(!document.isModified());
    }
};

QTEST_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
