// Object operations of the framework: names found and made unique, objects
// inserted and removed with list rows and slots kept in step.
#include "framework/window/ObjectEditor.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QListWidget>
#include <QTest>

namespace {

// A framework with a bound list holding the given object names.
struct Fixture {
    ObjectEditor editor;
    QListWidget list;
    explicit Fixture(const QStringList &names)
    {
        // FindName reports nothing as found while this is 0, so the name tests need it set.
        editor.toolAccess().descriptor.proposeDefaultNames = 1;
        FrameworkControls controls;
        controls.objList = &list;
        editor.bindControls(controls);
        // Clearing leaves one empty row at the top, so the object in slot n stands in list row n.
        // It has to follow bindControls, which hands over the list.
        editor.selection().ClearObjectList();
        for (const QString &name : names) {
            // Slots count from 1: the count is raised first and then used as the index, so the
            // first name goes to slot 1 and row 1.
            editor.toolAccess().objects.count += 1;
            editor.toolAccess().objects[editor.toolAccess().objects.count][ObjectRecord::Name] = name;
            editor.selection().addListRow(name);
        }
        editor.selection().setFocusRow(0);
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
};

}   // namespace

// Each test builds its own Fixture and compares three things that must agree: the object count,
// the names in the slots and the texts of the rows.
class TestObjects : public QObject {
    Q_OBJECT
private slots:
    void uniqueName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free name kept") << QStringList{"Main"} << "Spare"
                                        << "Spare";
        QTest::newRow("number counted up") << QStringList{"Channel1"} << "Channel1"
                                           << "Channel2";
        // Channel2 is taken too, since channel2 differs only in letter case, so the count goes on
        // to 3.
        QTest::newRow("taken candidates skipped") << QStringList{"Channel1", "channel2"} << "Channel1"
                                                  << "Channel3";
        QTest::newRow("no digits: number at the end") << QStringList{"Port"} << "Port"
                                                      << "Port1";
        // 09 plus 1 is 10, which still fills two digits, so no zero is put in front.
        QTest::newRow("width kept while it fits") << QStringList{"Line09"} << "Line09"
                                                  << "Line10";
        QTest::newRow("zero padded") << QStringList{"Line01"} << "Line01"
                                     << "Line02";
        // Without digits the new number goes before the first dot, not at the end: Main.A becomes
        // Main1.A.
        QTest::newRow("number before the first dot") << QStringList{"Main.A"} << "Main.A"
                                                     << "Main1.A";
        QTest::newRow("last digit run wherever it stands") << QStringList{"Chan12el"} << "Chan12el"
                                                           << "Chan13el";
        QTest::newRow("zero starts at one") << QStringList{"Ch0"} << "Ch0"
                                            << "Ch1";
        QTest::newRow("letter case ignored") << QStringList{"MAIN"} << "main"
                                             << "main1";
        // The empty name is replaced by the fallback Channel1, which is then treated like any
        // other taken name.
        QTest::newRow("fallback for an empty name") << QStringList{"Channel1"} << ""
                                                    << "Channel2";
        QTest::newRow("fallback free") << QStringList{} << ""
                                       << "Channel1";
    }
    void uniqueName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Fixture f(existing);
        QCOMPARE(f.editor.objectOps().UniqueName(name, "Channel1"), expected);
    }

    void findNameGivesIndexOrInsertPosition()
    {
        Fixture f({"Alpha", "Beta", "Gamma"});
        const ObjectOperations &ops = f.editor.objectOps();
        // The index is the slot number counted from 1, and beta matches Beta because letter case
        // is ignored.
        QCOMPARE(ops.FindName("beta").index, 2);
        f.editor.selection().setFocusRow(0);
        QVERIFY(!ops.FindName("Delta").found());
        // A name that is not found gets the place after the focus row: focus 0 gives 1, focus 2
        // gives 3.
        QCOMPARE(ops.FindName("Delta").insertPosition, 1);
        f.editor.selection().setFocusRow(2);
        QCOMPARE(ops.FindName("Delta").insertPosition, 3);
        // With the setting off even an existing name counts as not found, and the insert position
        // still follows the focus.
        f.editor.toolAccess().descriptor.proposeDefaultNames = 0;
        QVERIFY(!ops.FindName("Beta").found());
        QCOMPARE(ops.FindName("Beta").insertPosition, 3);
    }

    void insertAndRemoveKeepRowsAndSlotsTogether()
    {
        Fixture f({"Alpha", "Gamma"});
        // InsertObject takes the new object's values from the pane, so the pane is filled first.
        f.editor.toolAccess().pane[ObjectRecord::Name] = "Beta";
        f.editor.objectOps().InsertObject(2);
        QCOMPARE(f.editor.objects().count, 3);
        QCOMPARE(f.rows(), (QStringList{"", "Alpha", "Beta", "Gamma"}));
        // Gamma moved from slot 2 to slot 3 to make room, and the focus goes to the new row 2.
        QCOMPARE(f.editor.objects()[3][ObjectRecord::Name], QString("Gamma"));
        QCOMPARE(f.editor.selection().focusRow(), 2);
        QVERIFY(f.editor.document().isModified());

        // Reset here, so that the check at the end proves that the removal itself marks the
        // document as modified.
        f.editor.document().setModified(false);
        // The focus stands on Gamma in row 3. Removing row 1 moves Gamma up to row 2, and the
        // focus must follow it there.
        f.editor.selection().setFocusRow(3);
        f.editor.objectOps().RemoveObject(1);
        QCOMPARE(f.editor.objects().count, 2);
        QCOMPARE(f.rows(), (QStringList{"", "Beta", "Gamma"}));
        QCOMPARE(f.editor.objects()[2][ObjectRecord::Name], QString("Gamma"));
        // The slot behind the new last object is emptied, so no second Gamma stays behind the
        // count.
        QVERIFY(f.editor.objects()[3][ObjectRecord::Name].isEmpty());
        QCOMPARE(f.editor.selection().focusRow(), 2);
        QVERIFY(f.editor.document().isModified());
    }

    void clearLeavesTheEmptyRow()
    {
        Fixture f({"Alpha"});
        f.editor.selection().SelectRow(1);
        f.editor.selection().ClearObjectList();
        QCOMPARE(f.rows(), QStringList{""});
        QCOMPARE(f.editor.objects().count, 0);
        // The selection of row 1 must go with its row, or a later object in that row would start
        // out selected.
        QVERIFY(!f.editor.selection().isSelected(1));
    }
};

QTEST_MAIN(TestObjects)
#include "tst_objects.moc"
