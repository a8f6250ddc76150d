// Time of Enter in change mode over a full list of 100 selected objects, with a
// bound list widget and the generic test tool.
#include "framework/FrameworkFixture.h"

#include "framework/editing/EditMode.h"
#include "model/ObjectList.h"
#include "model/ObjectRecord.h"

#include <QTest>

// Fills and selects the list once, outside the timing; each timed pass then puts a value in the
// pane, reports a field change and enters it. Passes share one fixture, so each starts from the
// selection the previous one left.
class BenchChange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void changeHundredSelected()
    {
        QList<ObjectRecord> records;
        for (int i = 1; i <= ObjectList::Capacity; ++i)
            records << TestTool::record(QStringLiteral("Channel%1").arg(i),
                                        {"*WinPort", "", QStringLiteral("Com%1").arg(i % 12 + 1), "9600"});
        FrameworkFixture f(records);
        f.editor.selection().SelectAllCommand();
        QCOMPARE(f.editor.selection().selectedCount(), ObjectList::Capacity);
        // Grows with each pass, so every Enter brings a new value: 1201, then 1202.
        int round = 0;
        PaneRecord &pane = f.editor.toolAccess().pane;
        QBENCHMARK {
            pane.attribute(2) = QString::number(1200 + ++round);
            f.editor.editCycle().FieldChanged(nullptr);
            f.editor.editCycle().EnterCommand();
        }
        QCOMPARE(f.editor.editCycle().mode(), EditMode::New);
        // The last record must hold the final pass's value, 1203 after three passes.
        QCOMPARE(f.editor.objects()[100].attribute(2), QString::number(1200 + round));
        QCOMPARE(f.editor.selection().selectedCount(), ObjectList::Capacity);
    }
};

QTEST_MAIN(BenchChange)
#include "bench_change.moc"
