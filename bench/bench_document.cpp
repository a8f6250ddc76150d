// Time of the document's file work and of a Change over a full list, with the real
// window and channel layer on a temporary Win: folder holding 100 channels:
// reading the configuration, writing it (Save), Enter in change mode with all
// 100 channels selected and a new bit rate typed in the grid, and printing all of
// them into a PDF file (no printer is reachable from the benchmark).
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_document
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/editing/EditMode.h"
#include "framework/editing/ToolHooks.h"
#include "framework/window/MainWindow.h"
#include "model/ObjectList.h"
#include "model/ObjectRecord.h"
#include "support/Printout.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

QByteArray hundredChannels()
{
    QByteArray text = "[VEZuzi]\r\nDefault=Channel1\r\nTrace=Fails\r\nIncomingTCPIP=No\r\nAutoCheck=4\r\n";
    for (int i = 1; i <= ObjectList::Capacity; ++i) {
        text += "[Device]\r\nName=Channel" + QByteArray::number(i)
                + "\r\nType=*WinPort\r\n"
                  "Description=Line "
                + QByteArray::number(i) + "\r\nPort=Com" + QByteArray::number(i % 12 + 1)
                + "\r\nBitRate=9600\r\nHandshake=HardWare\r\nMessageTimeOut=600\r\n";
    }
    return text;
}

struct Editor {
    TestSupport::Folders folders;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    std::unique_ptr<ChannelTool> tool = std::make_unique<ChannelTool>(window->toolAccess());
    Editor()
    {
        TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"), hundredChannels());
        bindWindow(*tool, *window);
        window->load(QString());
    }
    ~Editor()
    {
        tool.reset();
        window.reset();
    }
};

}   // namespace

class BenchDocument : public QObject {
    Q_OBJECT
    // Printouts go into PDF files in a documents folder of the benchmark's own.
    PdfPrintFolder m_folder;

private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void readHundredChannels()
    {
        Editor editor;
        QCOMPARE(editor.window->editor().objects().count, ObjectList::Capacity);
        QBENCHMARK {
            bool readOnly = false;
            editor.tool->ReadConfiguration(editor.window->editor().document().path(), readOnly);
        }
        QCOMPARE(editor.window->editor().objects().count, ObjectList::Capacity);
        QVERIFY(editor.tool->keptHandleOpen());
    }

    void writeHundredChannels()
    {
        Editor editor;
        QString path = editor.window->editor().document().path();
        QBENCHMARK {
            QCOMPARE(editor.tool->ToolEvent(ToolEventCode::Write, path), ToolEventResult::Yes);
        }
        QCOMPARE(TestSupport::readFile(editor.tool->ConfigPath()).count("[Device]"), ObjectList::Capacity);
    }

    void changeHundredSelectedInTheGrid()
    {
        Editor editor;
        ToolAccess framework = editor.window->toolAccess();
        framework.selection.SelectAllCommand();
        QCOMPARE(framework.selection.selectedCount(), ObjectList::Capacity);
        auto *bitRate =
            qobject_cast<QComboBox *>(editor.window->control<AttributeGrid>("CtrlAttrSpread")->valueCell(2));
        QVERIFY(bitRate);
        int round = 0;
        QBENCHMARK {
            const QString rate = (++round % 2) ? QStringLiteral("19200") : QStringLiteral("38400");
            bitRate->setEditText(rate);
            framework.editCycle.FieldChanged(editor.window->control<AttributeGrid>("CtrlAttrSpread"));
            framework.editCycle.EnterCommand();
        }
        QCOMPARE(framework.editCycle.mode(), EditMode::New);
        QCOMPARE(framework.selection.selectedCount(), ObjectList::Capacity);
        const QString last = (round % 2) ? QStringLiteral("19200") : QStringLiteral("38400");
        QCOMPARE(framework.objects[1].attribute(2), last);
        QCOMPARE(framework.objects[100].attribute(2), last);
        // Each channel keeps its own port.
        QCOMPARE(framework.objects[100].attribute(1), QStringLiteral("Com5"));
    }

    void printHundredChannelsIntoPdf()
    {
        Editor editor;
        ToolAccess framework = editor.window->toolAccess();
        QString pdf;
        QBENCHMARK {
            MessageSeam::queueAnswer(MessageButton::Yes);
            MessageSeam::queueAnswer(MessageButton::Ok);
            framework.printing.PrintCommand();
            pdf = framework.printing.pdfFile();
        }
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Every channel was printed: the pane holds the last one.
        QCOMPARE(framework.pane[ObjectRecord::Name],
                 framework.objects[ObjectList::Capacity][ObjectRecord::Name]);
    }
};

QTEST_MAIN(BenchDocument)
#include "bench_document.moc"
