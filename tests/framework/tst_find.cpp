// Find and Find Next: the search over every stored field with the pattern
// elements, where the search starts and when it wraps, the remembered search
// text, and the selection by name while a name is being typed.
#include "FrameworkFixture.h"

#include "desktop/messages/MessageBoxes.h"

#include <QTest>

using Rows = QList<int>;
// A QTest column and QFETCH carry their values in QVariant, so EditMode has to be a known metatype
// before the data tables below can hold it.
Q_DECLARE_METATYPE(EditMode)

namespace {

// The blank before the full stop is part of the expected text, because the tests compare whole
// strings.
const QString Prompt = QStringLiteral("Enter the text to find .");

// Name, type key, description, attribute values as stored (empty: not set).
QList<ObjectRecord> channels()
{
    // The expected row numbers count from 1, since row 0 is the empty row: Plant Room is 1 and
    // Spare is 4. The text "com" stands in 1, 2 and 4 through their ports and nowhere in 3, and
    // the wrapping tests rely on that gap.
    return {
        TestTool::record("Plant Room", {"*WinPort", "Boiler house", "Com1"}),
        TestTool::record("Modem Line", {"*WinPort", "Dial-up line", "Com3", "19200"}),
        TestTool::record("Network", {"*TCP/IP", "Standard channel", "host7"}),
        TestTool::record("Spare", {"*LocalPort", "", "Com2"}),
    };
}

// The name the pane shows for the flagged objects.
QString shownName(const FrameworkFixture &f)
{
    // A flagged row number indexes objects() directly. No row gives an empty name, one row gives
    // its own name and several give MixedValue.
    const Rows rows = f.flagged();
    if (rows.isEmpty())
        return QString();
    return rows.size() == 1 ? f.editor.objects()[rows.first()][ObjectRecord::Name] : MixedValue;
}

QString notFound(const QString &text)
{
    return QStringLiteral("Can not find the text '") + text + QStringLiteral(" '.");
}

}   // namespace

class TestFind : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    // Runs after every data row, so an answer queued for a message that never came fails the test
    // that queued it.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void findSelectsTheNextObjectHoldingTheText_data()
    {
        QTest::addColumn<Rows>("selected");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");   // 0: not found
        QTest::newRow("name in other letter case") << Rows{} << 0 << "modem" << 2;
        // The stored key is "*TCP/IP"; the text is found inside it, so a match need not start at
        // the beginning of a field.
        QTest::newRow("type key as stored") << Rows{} << 0 << "tcp/ip" << 3;
        QTest::newRow("description") << Rows{} << 0 << "BOILER" << 1;
        QTest::newRow("attribute value") << Rows{} << 0 << "19200" << 2;
        // Row 1 holds Com1 itself, yet 2 is expected: the focused row is looked at last, not
        // first.
        QTest::newRow("starts after the focused object") << Rows{1} << 1 << "com" << 2;
        QTest::newRow("other selected objects let go") << Rows{1, 3} << 3 << "com" << 4;
        QTest::newRow("wraps from the last object") << Rows{4} << 4 << "com" << 1;
        // Only "Dial-up line" in row 2 matches, so the search has to come all the way round to the
        // row it started from.
        QTest::newRow("only match found again") << Rows{2} << 2 << "dial" << 2;
        QTest::newRow("number sign: a digit") << Rows{} << 0 << "host#" << 3;
        QTest::newRow("number sign: no digit there") << Rows{} << 0 << "Line#" << 0;
        // Com1 and Com2 are ruled out by the list, which leaves Com3 in row 2.
        QTest::newRow("list of excluded characters") << Rows{} << 0 << "Com[!12]" << 2;
        QTest::newRow("question mark in brackets is literal") << Rows{} << 0 << "Room[?]" << 0;
        QTest::newRow("no focus row") << Rows{} << -1 << "plant" << 1;
        QTest::newRow("nothing from the empty row") << Rows{0} << 0 << "zzz" << 0;
        QTest::newRow("nothing after a second pass") << Rows{3} << 3 << "zzz" << 0;
    }
    void findSelectsTheNextObjectHoldingTheText()
    {
        QFETCH(Rows, selected);
        QFETCH(int, focus);
        QFETCH(QString, text);
        QFETCH(int, found);
        FrameworkFixture f(channels());
        QVERIFY(f.click(selected, focus));
        // Both values are taken after the click, so that what the click itself flags or shows is
        // not counted as the work of Find.
        const Rows before = f.flagged();
        const int shows = f.tool.shows;

        // The prompt is answered from this queue, so the text must be there before FindCommand
        // runs.
        MessageSeam::queueText(text);
        if (found == 0)
            MessageSeam::queueAnswer(MessageButton::Ok);
        f.editor.find().FindCommand();

        // The text is remembered even when nothing matches it.
        QCOMPARE(f.editor.find().findText(), text);
        if (found == 0) {
            QCOMPARE(MessageSeam::shown(), (QStringList{Prompt, notFound(text)}));
            QCOMPARE(f.flagged(), before);
            QCOMPARE(f.tool.shows, shows);
        } else {
            QCOMPARE(MessageSeam::shown(), QStringList{Prompt});
            // The flags, the list's selection, its current row and the selected count must all
            // agree on the one object found, and the pane is refreshed exactly once.
            QCOMPARE(f.flagged(), Rows{found});
            QCOMPARE(f.listSelection(), Rows{found});
            QCOMPARE(f.list->currentRow(), found);
            QCOMPARE(f.editor.selection().selectedCount(), 1);
            QCOMPARE(f.tool.shows, shows + 1);
        }
        QVERIFY(f.list->updatesEnabled());
    }

    void findNextWalksThroughTheMatchesAndWraps()
    {
        FrameworkFixture f(channels());
        MessageSeam::queueText("COM");
        f.editor.find().FindCommand();
        Rows visited{f.list->currentRow()};
        for (int i = 0; i < 4; ++i) {
            f.editor.find().FindNextCommand();
            visited << f.list->currentRow();
        }
        // Find gives 1; the four steps give 2, then 4 because row 3 has no match, then 1 by
        // wrapping, then 2 to show that the walk goes on.
        QCOMPARE(visited, (Rows{1, 2, 4, 1, 2}));
        QCOMPARE(f.flagged(), Rows{2});
        // A single prompt for five searches shows that Find Next reuses the remembered text.
        QCOMPARE(MessageSeam::shown(), QStringList{Prompt});
    }

    void cancelledPromptEmptiesTheSearchText()
    {
        FrameworkFixture f(channels());
        MessageSeam::queueText("modem");
        f.editor.find().FindCommand();
        QCOMPARE(f.flagged(), Rows{2});

        // Cancelled: no search, the selection stays, and Find Next asks again.
        MessageSeam::queueText(QString());
        f.editor.find().FindCommand();
        QVERIFY(f.editor.find().findText().isEmpty());
        QCOMPARE(f.flagged(), Rows{2});
        MessageSeam::queueText("spare");
        f.editor.find().FindNextCommand();
        // Two prompts come from Find and the third from Find Next, which had no text left to
        // reuse.
        QCOMPARE(MessageSeam::shown(), (QStringList{Prompt, Prompt, Prompt}));
        QCOMPARE(f.flagged(), Rows{4});
    }

    void findDuringAChangeDropsItWithoutAQuestion()
    {
        FrameworkFixture f(channels());
        f.select({1});
        // Puts the editor into Change mode, as an edited field would.
        f.editor.editCycle().FieldChanged(nullptr);
        QCOMPARE(f.editor.editCycle().mode(), EditMode::Change);
        MessageSeam::queueText("spare");
        f.editor.find().FindCommand();
        QCOMPARE(MessageSeam::shown(), QStringList{Prompt});
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
        QCOMPARE(f.flagged(), Rows{4});
        // The pending change must be discarded, not written through the tool on the way.
        QVERIFY(f.tool.applied.isEmpty());
    }

    void findWhileANameIsTypedSelectsByName_data()
    {
        QTest::addColumn<Rows>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<EditMode>("mode");
        QTest::addColumn<Rows>("found");   // empty: the notice, selection kept
        // Room, Modem and Network hold an "o" and Spare does not.
        QTest::newRow("new name, several match") << Rows{} << "*o*" << EditMode::Add << Rows{1, 2, 3};
        QTest::newRow("new name, whole name in other case")
            << Rows{} << "network" << EditMode::Add << Rows{3};
        // Here the pattern must cover the whole name; the search over stored fields would accept a
        // part such as "Net".
        QTest::newRow("new name, part of a name only") << Rows{} << "Net" << EditMode::Add << Rows{};
        QTest::newRow("new name, no match") << Rows{} << "Zed*" << EditMode::Add << Rows{};
        QTest::newRow("rename, pattern") << Rows{1} << "Sp?re" << EditMode::Rename << Rows{4};
        // The range also ignores letter case, so it takes Modem Line and Network.
        QTest::newRow("rename, range list") << Rows{1} << "[m-n]*" << EditMode::Rename << Rows{2, 3};
        QTest::newRow("rename, no match") << Rows{1} << "Plant" << EditMode::Rename << Rows{};
    }
    void findWhileANameIsTypedSelectsByName()
    {
        QFETCH(Rows, selected);
        QFETCH(QString, typed);
        QFETCH(EditMode, mode);
        QFETCH(Rows, found);
        FrameworkFixture f(channels());
        // The selection decides the mode that typing leads to: Add with nothing selected, Rename
        // with one object.
        f.select(selected);
        const Rows before = f.flagged();
        f.name->setText(typed);
        f.editor.editCycle().NameChanged();
        QCOMPARE(f.editor.editCycle().mode(), mode);

        if (found.isEmpty())
            MessageSeam::queueAnswer(MessageButton::Ok);
        // No text is queued, because the typed name serves as the pattern and no prompt may
        // appear.
        f.editor.find().FindCommand();

        if (found.isEmpty()) {
            QCOMPARE(MessageSeam::shown(),
                     QStringList{"No Communication Channel matching '" + typed + "' can be found."});
            QCOMPARE(f.flagged(), before);
        } else {
            QVERIFY(MessageSeam::shown().isEmpty());
            QCOMPARE(f.flagged(), found);
            QCOMPARE(f.listSelection(), found);
        }
        // The typed name is dropped: the pane shows the selection again.
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
        // After the failed rename, for example, the pane goes back from "Plant" to "Plant Room";
        // with several objects found it shows MixedValue.
        QCOMPARE(f.editor.pane()[ObjectRecord::Name], shownName(f));
        // The typed pattern also becomes the remembered search text.
        QCOMPARE(f.editor.find().findText(), typed);
        QVERIFY(f.list->updatesEnabled());
    }
};

QTEST_MAIN(TestFind)
#include "tst_find.moc"
