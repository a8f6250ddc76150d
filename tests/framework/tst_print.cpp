// The print command with the generic test tool: each object in list order goes
// to the tool's print event, or, for a tool that leaves printing to the
// framework, its fields are printed under the column titles.
#include "FrameworkFixture.h"

#include "desktop/messages/MessageBoxes.h"
#include "desktop/printing/PrinterOutput.h"
#include "support/Printout.h"

#include <QTest>

// Prints three objects through the editor's print command, once with the tool printing each object
// and once with the framework printing the fields, then reads the resulting PDF back as text
// lines. The scripted tool notes the name in the pane and the object number at each print event,
// so the first case is judged by those notes and the second by the lines in the PDF.
class TestPrint : public QObject {
    Q_OBJECT

    PdfPrintFolder m_folder;

private slots:
    void initTestCase()
    {
        TestSupport::scriptMessages();
        QVERIFY2(PdfPrintFolder::problem().isEmpty(), qPrintable(PdfPrintFolder::problem()));
    }

    void eachObjectIsPrintedInListOrder_data()
    {
        QTest::addColumn<bool>("toolPrintsObjects");
        QTest::addColumn<int>("printEvents");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("by the tool") << true << 3 << QStringList{};
        QTest::newRow("by the framework")
            << false << 0 << QStringList{"Label Gate",    "Kind *TCP/IP",        "Label Main",
                                         "Kind *WinPort", "Detail Boiler house", "Label Spare"};
    }
    void eachObjectIsPrintedInListOrder()
    {
        QFETCH(bool, toolPrintsObjects);
        QFETCH(int, printEvents);
        QFETCH(QStringList, printed);
        FrameworkFixture f({TestTool::record("Gate", {"*TCP/IP"}),
                            TestTool::record("Main", {"*WinPort", "Boiler house"}),
                            TestTool::record("Spare")});
        ToolAccess access = f.editor.toolAccess();
        access.descriptor.toolPrintsObjects = toolPrintsObjects;
        access.descriptor.kindPlural = "Gadgets";
        access.descriptor.columnTitle = {"", "Label", "Kind", "Detail", "-", "-", "-", "-", "-", "-"};
        // Spare's expected output is "Label Spare" alone, so this value must stay off the page.
        access.objects[3].attribute(1) = "hidden under a dash";
        QStringList panes;
        f.tool.answer = [&](ToolEventCode code) {
            if (code == ToolEventCode::PrintObject)
                panes << f.editor.pane()[ObjectRecord::Name] + ":"
                             + QString::number(f.tool.eventObjects.last());
            return ToolEventResult::Yes;
        };
        // Both answers are queued before the command runs, because its message boxes take them
        // from the script.
        MessageSeam::queueAnswer(MessageButton::Yes);
        MessageSeam::queueAnswer(MessageButton::Ok);
        f.editor.printing().PrintCommand();

        QCOMPARE(f.tool.count(ToolEventCode::PrintObject), printEvents);
        if (toolPrintsObjects)
            QCOMPARE(panes, (QStringList{"Gate:1", "Main:2", "Spare:3"}));
        const QStringList text = Printout(f.editor.printing().pdfFile()).text();
        QCOMPARE(text.first(), QString("Configuration of Gadgets"));
        // Drops the first three lines and the last one. Six field lines therefore mean a text of
        // ten lines, and a tool that draws nothing leaves this range empty.
        QCOMPARE(text.mid(3, text.size() - 4), printed);
        // Printing leaves the pane at the last object.
        QCOMPARE(f.editor.pane()[ObjectRecord::Name], QString("Spare"));
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
