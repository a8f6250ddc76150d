// The object list's selection: selected objects merged into the pane, the three
// selection commands, and the status line of long operations.
#include "FrameworkFixture.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using Rows = QList<int>;

namespace {

// Records named Obj1, Obj2 and so on, all of type *T. Only the descriptions differ, so the type
// shows what the pane does with equal values. Obj1 lands in row 1, as row 0 is the empty row.
QList<ObjectRecord> withDescriptions(const QStringList &descriptions)
{
    QList<ObjectRecord> records;
    int n = 0;
    for (const QString &d : descriptions)
        records << TestTool::record(QStringLiteral("Obj%1").arg(++n), {QStringLiteral("*T"), d});
    return records;
}

// Puts a left click into the event queue without delivering it, so that it arrives when the code
// under test lets events run. The queue takes ownership of the events, which is why they are made
// with new and not deleted here.
void postClick(QWidget *widget)
{
    const QPointF at(5, 5);
    const QPointF global = widget->mapToGlobal(at);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

}   // namespace

// Covers two things that meet in the main window. The selection tests select or click rows and
// then compare the list's own selection, the flags on the objects, the count and the pane, which
// must agree. The status tests follow the order a long operation keeps: StatusShow, then
// StatusText for each step, whose result tells whether to go on, and StatusHide at the end.
class TestSelection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void paneMergesSelectedObjects_data()
    {
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<Rows>("selected");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        // Values that differ in case only count as equal, and the spelling of the first selected
        // object is shown.
        QTest::newRow("case only: first spelling")
            << QStringList{"Main", "MAIN"} << Rows{1, 2} << 2 << "Main";
        QTest::newRow("case only, other order") << QStringList{"MAIN", "Main"} << Rows{1, 2} << 2 << "MAIN";
        QTest::newRow("different values") << QStringList{"Main", "Spare"} << Rows{1, 2} << 2 << "...";
        // An empty value differs from a filled one; it is not passed over.
        QTest::newRow("empty and a value") << QStringList{"", "Main"} << Rows{1, 2} << 2 << "...";
        QTest::newRow("third one differs")
            << QStringList{"Main", "main", "Spare"} << Rows{1, 2, 3} << 3 << "...";
        QTest::newRow("unselected objects ignored") << QStringList{"Main", "Spare"} << Rows{1} << 1 << "Main";
        // The empty row may be selected along with objects, but it is neither counted nor merged:
        // its empty description would otherwise give "...".
        QTest::newRow("empty row with two objects")
            << QStringList{"Main", "main"} << Rows{0, 1, 2} << 2 << "Main";
        QTest::newRow("empty row alone") << QStringList{"Main"} << Rows{0} << 0 << "";
        QTest::newRow("nothing selected") << QStringList{"Main"} << Rows{} << 0 << "";
    }
    void paneMergesSelectedObjects()
    {
        QFETCH(QStringList, descriptions);
        QFETCH(Rows, selected);
        QFETCH(int, count);
        QFETCH(QString, shown);
        FrameworkFixture f(withDescriptions(descriptions));
        f.select(selected);
        QCOMPARE(f.editor.selection().selectedCount(), count);
        QCOMPARE(f.editor.pane()[ObjectRecord::Description], shown);
        QCOMPARE(f.editor.pane()[ObjectRecord::Type], count ? QString("*T") : QString());
        // The flags include row 0 when it is selected, although selectedCount() leaves it out.
        QCOMPARE(f.flagged(), selected);
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
        QVERIFY(f.tool.shows > 0);
    }

    void readSelectionTakesTheFocusRowWhenOneIsSelected()
    {
        FrameworkFixture f(FrameworkFixture::named({"A", "B", "C"}));
        f.select({1, 3});
        QCOMPARE(f.flagged(), (Rows{1, 3}));
        // The earlier flags on 1 and 3 must go when the selection is read again.
        f.select({2});
        QCOMPARE(f.flagged(), Rows{2});
        QCOMPARE(f.editor.pane()[ObjectRecord::Name], QString("B"));
    }

    void selectAllSkipsTheEmptyRowAndKeepsTheFocus()
    {
        FrameworkFixture f(FrameworkFixture::named({"A", "B", "C", "D", "E"}));
        // Starts with the empty row selected and the focus on row 3: the command must take row 0
        // out of the selection and leave the focus where it is.
        f.click({0, 3}, 3);
        f.editor.selection().SelectAllCommand();
        QCOMPARE(f.listSelection(), (Rows{1, 2, 3, 4, 5}));
        QCOMPARE(f.flagged(), (Rows{1, 2, 3, 4, 5}));
        QCOMPARE(f.list->currentRow(), 3);
        QCOMPARE(f.editor.selection().selectedCount(), 5);
        // Updates left switched off would keep the list from being repainted.
        QVERIFY(f.list->updatesEnabled());
    }

    void nextAndPrevious_data()
    {
        QTest::addColumn<Rows>("start");
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("next");
        QTest::addColumn<Rows>("expected");
        QTest::addColumn<int>("expectedFocus");
        QTest::addColumn<bool>("paneShown");
        QTest::newRow("next moves one row") << Rows{2} << 2 << true << Rows{3} << 3 << true;
        // Only the row with the focus moves, from 4 to 5; row 2 stays selected.
        QTest::newRow("next keeps the others") << Rows{2, 4} << 4 << true << Rows{2, 5} << 5 << true;
        // There is no row to move to, but the pane is shown again. On the empty row, "previous"
        // does not even do that.
        QTest::newRow("next on the last row refreshes") << Rows{5} << 5 << true << Rows{5} << 5 << true;
        QTest::newRow("previous moves one row") << Rows{3} << 3 << false << Rows{2} << 2 << true;
        QTest::newRow("previous from row 1 to the empty row")
            << Rows{1} << 1 << false << Rows{0} << 0 << true;
        QTest::newRow("previous on the empty row does nothing")
            << Rows{0} << 0 << false << Rows{0} << 0 << false;
    }
    void nextAndPrevious()
    {
        QFETCH(Rows, start);
        QFETCH(int, focus);
        QFETCH(bool, next);
        QFETCH(Rows, expected);
        QFETCH(int, expectedFocus);
        QFETCH(bool, paneShown);
        FrameworkFixture f(FrameworkFixture::named({"A", "B", "C", "D", "E"}));
        f.click(start, focus);
        // The click has already shown the pane, so only calls after this point count for the
        // command.
        const int shows = f.tool.shows;
        if (next)
            f.editor.selection().SelectNextCommand();
        else
            f.editor.selection().SelectPreviousCommand();
        QCOMPARE(f.listSelection(), expected);
        QCOMPARE(f.flagged(), expected);
        QCOMPARE(f.list->currentRow(), expectedFocus);
        QCOMPARE(f.tool.shows > shows, paneShown);
        QCOMPARE(f.editor.selection().selectedCount(), int(expected.size()) - (expected.contains(0) ? 1 : 0));
    }

    void statusLineGoesOnUntilAStopIsAsked()
    {
        FrameworkFixture f;
        // Hidden first, so that its being visible below is the work of StatusShow().
        f.statusLine.setVisible(false);
        f.editor.status().StatusShow();
        QVERIFY(f.statusLine.isVisible());
        QVERIFY(f.statusLine.text().isEmpty());
        QVERIFY(f.editor.status().isBusy());
        QVERIFY(f.editor.status().StatusText("Copying A"));
        QCOMPARE(f.statusLine.text(), QString("Copying A"));
        f.editor.status().requestAbort();
        // Once a stop is asked for, StatusText() answers false, and the operation that calls it is
        // to end.
        QVERIFY(!f.editor.status().StatusText("Copying B"));
        f.editor.status().StatusHide();
        // The line names the open document again.
        QVERIFY(f.statusLine.isVisible());
        QCOMPARE(f.statusLine.text(), QString::fromLatin1(FrameworkFixture::Document));
        QVERIFY(!f.editor.status().isBusy());
        // Such a request must not be kept: the next operation starts fresh, and its first
        // StatusText() answers true.
        f.editor.status().requestAbort();   // no operation runs: nothing to stop
        f.editor.status().StatusShow();
        QVERIFY(f.editor.status().StatusText("again"));
        f.editor.status().StatusHide();
    }

    // While a long operation lets events run, Esc in the window stops it and no
    // click in the window starts another command.
    void longOperationTakesEscAndDropsOtherInput()
    {
        FrameworkFixture f;
        // The window is the button's parent and deletes it.
        auto *other = new QPushButton("Other", &f.window);
        QSignalSpy clicked(other, &QPushButton::clicked);
        f.editor.status().StatusShow();
        postClick(other);
        // StatusText() lets the waiting events run, so the click posted before it is met here and
        // dropped.
        QVERIFY(f.editor.status().StatusText("step 1"));
        QCOMPARE(clicked.count(), 0);
        // Esc goes to the list and not to the window itself: it must work wherever in the window
        // the focus is.
        QCoreApplication::postEvent(f.list, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QVERIFY(!f.editor.status().StatusText("step 2"));
        f.editor.status().StatusHide();

        postClick(other);
        QCoreApplication::processEvents();
        // One click and not two: the one made during the operation was dropped for good and not
        // held back until its end.
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
