// The descriptor and the type selector, checked against the values the tool is
// documented to have. The expected texts are written out here, not computed by
// the code under test. The catalogue itself is tested with the configuration
// rules (tests/config).
#include "channels/ChannelTool.h"
#include "framework/window/ObjectEditor.h"
#include "model/ToolDescriptor.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QTest>

class TestToolDescriptor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void descriptorHoldsTheToolsValues()
    {
        ToolDescriptor d;
        ChannelTool::fillDescriptor(d);
        QCOMPARE(d.toolTitle, QString("Zaderadododar Ezaz"));
        QCOMPARE(d.kindSingular, QString("Communication Channel"));
        QCOMPARE(d.kindPlural, QString("Communcations Channels"));
        QCOMPARE(d.clipboardSection, QString("Communication Device"));
        QCOMPARE(d.documentKind, QString());
        QCOMPARE(d.documentFile, QString("Win:\\VEZuzi.Ini"));
        QCOMPARE(d.settingsFile, QString("TAVsys.Ini"));
        QCOMPARE(d.helpFile, QString("Prod:\\System\\Zaderadododar Ezaz.Html"));
        QCOMPARE(d.proposeDefaultNames, 1);
        QCOMPARE(d.toolPrintsObjects, true);
        QCOMPARE(d.gridLabelColumn, 1);
        QCOMPARE(d.gridValueColumn, 2);
        const QStringList titles{"",           "Name",       "Type",       "Description", "Attribute1",
                                 "Attribute2", "Attribute3", "Attribute4", "Attribute5",  "Attribute6"};
        for (int i = 0; i < 10; ++i)
            QCOMPARE(d.columnTitle.at(size_t(i)), titles.at(i));
    }

    // InitTool with a window's type selector: the two types a channel can be
    // given, in order; the catalogue and descriptor in the framework; the file
    // path resolved in the Win: folder.
    void initToolFillsTheFrameworkAndTheTypeSelector()
    {
        TestSupport::Folders folders;
        ObjectEditor editor;
        ChannelTool tool(editor.toolAccess());
        QComboBox types;
        types.addItem("left over");
        ChannelControls controls;
        controls.attrType = &types;
        tool.setControls(controls);
        tool.InitTool();
        QCOMPARE(types.count(), 2);
        QCOMPARE(types.itemText(0), QString("Serial port"));
        QCOMPARE(types.itemText(1), QString("TCP/IP Network"));
        QCOMPARE(editor.catalogue()[types.count()].key, QString("*TCP/IP"));   // entry 2 is type 2
        QCOMPARE(editor.descriptor().kindSingular, QString("Communication Channel"));
        QCOMPARE(editor.settings().key[6], QString("AutoCheck"));
        QCOMPARE(tool.ConfigPath(), folders.win() + "/VEZuzi.Ini");
    }
};

QTEST_MAIN(TestToolDescriptor)
#include "tst_tooldescriptor.moc"
