// Time of pasting 100 channels into an empty configuration, of duplicating 50,
// and of taking a paste of 100 channels back and doing it again, with the real
// window, channel layer and system clipboard on a temporary Win:
// folder. Each round starts from the same list; the reset (the list emptied and
// refilled from records, no file read) is part of the time and small beside it.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_clipboard
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "framework/window/MainWindow.h"
#include "model/ObjectList.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <memory>

namespace {

QList<ObjectRecord> channels(int count)
{
    QList<ObjectRecord> records;
    for (int i = 1; i <= count; ++i) {
        ObjectRecord r;
        r[ObjectRecord::Name] = QStringLiteral("Channel%1").arg(i);
        r[ObjectRecord::Type] = QStringLiteral("*WinPort");
        r[ObjectRecord::Description] = QStringLiteral("Line %1").arg(i);
        r.attribute(1) = QStringLiteral("Com%1").arg(i % 12 + 1);
        r.attribute(2) = QStringLiteral("9600");
        r.attribute(3) = QStringLiteral("Hardware");
        r.attribute(4) = QStringLiteral("600");
        records << r;
    }
    return records;
}

struct Editor {
    TestSupport::Folders folders;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    std::unique_ptr<ChannelTool> tool = std::make_unique<ChannelTool>(window->toolAccess());
    Editor()
    {
        TestSupport::writeFile(folders.win() + QStringLiteral("/VEZuzi.Ini"),
                               "[VEZuzi]\r\nTrace=Fails\r\nIncomingTCPIP=No\r\nAutoCheck=4\r\n");
        bindWindow(*tool, *window);
        window->load(QString());
    }
    ~Editor()
    {
        tool.reset();
        window.reset();
    }
    // What the tool works with; the window's commands run from its menu items.
    ToolAccess framework() { return window->toolAccess(); }
    void command(const char *item) { window->control<QAction>(item)->trigger(); }
    // The list holds exactly these records, the empty row selected.
    void reset(const QList<ObjectRecord> &records)
    {
        ObjectSelection &selection = framework().selection;
        selection.ClearObjectList();
        for (const ObjectRecord &r : records) {
            framework().objects.count += 1;
            framework().objects[framework().objects.count] = r;
            selection.addListRow(r[ObjectRecord::Name]);
        }
        selection.SelectRow(0);
    }
};

}   // namespace

class BenchClipboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void pasteHundredIntoEmptyConfiguration()
    {
        Editor editor;
        ToolAccess framework = editor.framework();
        editor.reset(channels(ObjectList::Capacity));
        framework.selection.SelectAllCommand();
        editor.command("MenuCopy");
        QCOMPARE(QGuiApplication::clipboard()->text().count(QStringLiteral("[Communication Device]")),
                 ObjectList::Capacity);
        QBENCHMARK {
            editor.reset({});
            editor.command("MenuPaste");
        }
        QCOMPARE(framework.objects.count, ObjectList::Capacity);
        QCOMPARE(framework.objects[100], channels(ObjectList::Capacity).last());
        QCOMPARE(framework.selection.selectedCount(), ObjectList::Capacity);
    }

    void duplicateFifty()
    {
        Editor editor;
        ToolAccess framework = editor.framework();
        const QList<ObjectRecord> fifty = channels(50);
        QBENCHMARK {
            editor.reset(fifty);
            framework.selection.SelectAllCommand();
            editor.command("MenuDuplicate");
        }
        QCOMPARE(framework.objects.count, 100);
        // The copies go first, under the next free numbers.
        QCOMPARE(framework.objects[50][ObjectRecord::Name], QStringLiteral("Channel100"));
        QCOMPARE(framework.selection.selectedCount(), 50);
    }

    // One round: Undo of the paste (the list emptied), then Redo (the hundred
    // channels back, selected); each puts the whole list and the pane back.
    void undoAndRedoHundredChannelPaste()
    {
        Editor editor;
        ToolAccess framework = editor.framework();
        editor.reset(channels(ObjectList::Capacity));
        framework.selection.SelectAllCommand();
        editor.command("MenuCopy");
        editor.reset({});
        framework.history.restart();
        editor.command("MenuPaste");
        QCOMPARE(framework.history.undoText(), QStringLiteral("Paste"));
        QBENCHMARK {
            framework.history.undo();
            framework.history.redo();
        }
        QCOMPARE(framework.objects.count, ObjectList::Capacity);
        QCOMPARE(framework.selection.selectedCount(), ObjectList::Capacity);
        framework.history.undo();
        QCOMPARE(framework.objects.count, 0);
    }
};

QTEST_MAIN(BenchClipboard)
#include "bench_clipboard.moc"
