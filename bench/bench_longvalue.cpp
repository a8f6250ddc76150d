// Time of showing a channel whose description and whose host are a megabyte
// each, in the real window: the selection moves between it and a short channel.
// The window is to stay responsive, well under a second per showing. Then, as a
// user does it, the median of several rounds of: a click on that channel in the
// list (after a click on the short one), and a paste of it from the clipboard
// into a list that holds the short one alone.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_longvalue
#include "attributegrid/PaneFieldText.h"
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "framework/window/MainWindow.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// An odd number, so that the median is a measured time and not a mean of two.
constexpr int Rounds = 7;

// Built on the first call and shared from then on, so filling the 1,048,576 bytes is not repeated
// for each comparison.
const QByteArray &megabyte()
{
    static const QByteArray bytes(1 << 20, 'x');
    return bytes;
}

struct Editor {
    TestSupport::Folders folders;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    std::unique_ptr<ChannelTool> tool = std::make_unique<ChannelTool>(window->toolAccess());
    Editor()
    {
        TestSupport::writeFile(
            folders.win() + QStringLiteral("/VEZuzi.Ini"),
            "[VEZuzi]\r\nAutoCheck=4\r\n[Device]\r\nName=Long\r\nType=*TCP/IP\r\nDescription=" + megabyte()
                + "\r\nHost=" + megabyte() + "\r\n[Device]\r\nName=Short\r\n");
        bindWindow(*tool, *window);
        window->load(QString());
        window->show();
    }
    ~Editor()
    {
        tool.reset();
        window.reset();
    }
    // What the tool works with; the window's commands run from its menu items.
    ToolAccess framework() { return window->toolAccess(); }
    void command(const char *item) { window->control<QAction>(item)->trigger(); }
    void clickRow(int row)
    {
        QListWidget *list = window->control<QListWidget>("CtrlObjList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
        QCoreApplication::processEvents();
    }
};

// Takes nanoseconds and returns milliseconds. The list comes by value, so sorting leaves the
// caller's order alone; it must not be empty. With 7 times the result is the one at index 3, the
// fourth smallest.
double medianMs(QList<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return double(ns.at(ns.size() / 2)) / 1e6;
}

}   // namespace

class BenchLongValue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void showMegabyteChannel()
    {
        TestSupport::Folders folders;
        const QByteArray megabyte(1 << 20, 'x');
        TestSupport::writeFile(
            folders.win() + QStringLiteral("/VEZuzi.Ini"),
            "[VEZuzi]\r\nAutoCheck=4\r\n[Device]\r\nName=Long\r\nType=*TCP/IP\r\nDescription=" + megabyte
                + "\r\nHost=" + megabyte + "\r\n[Device]\r\nName=Short\r\n");
        auto window = std::make_unique<MainWindow>();
        auto tool = std::make_unique<ChannelTool>(window->toolAccess());
        bindWindow(*tool, *window);
        window->load(QString());
        window->show();
        ObjectSelection &selection = window->toolAccess().selection;
        QBENCHMARK {
            for (int row : {1, 2}) {
                selection.DeselectAll();
                selection.SelectRow(row);
                selection.ShowSelection();
                QCoreApplication::processEvents();
            }
        }
        selection.DeselectAll();
        selection.SelectRow(1);
        selection.ShowSelection();
        QCOMPARE(fieldText(window->control<QPlainTextEdit>("CtrlAttrDescription")),
                 QString::fromLatin1(megabyte));
        tool.reset();
        window.reset();
    }

    void selectMegabyteChannelByClick()
    {
        Editor editor;
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QList<qint64> times;
        for (int round = 0; round < Rounds; ++round) {
            // Moves the selection away before the timer starts; otherwise the click on row 1 would
            // find that row already selected from the round before.
            editor.clickRow(2);
            QElapsedTimer timer;
            timer.start();
            editor.clickRow(1);
            times << timer.nsecsElapsed();
            QCOMPARE(fieldText(editor.window->control<QPlainTextEdit>("CtrlAttrDescription")),
                     QString::fromLatin1(megabyte()));
        }
        qInfo("Selecting the channel of 1 MB values by a click: median %.1f ms of %d", medianMs(times),
              Rounds);
    }

    void pasteMegabyteChannel()
    {
        Editor editor;
        ToolAccess framework = editor.framework();
        editor.clickRow(1);
        editor.command("MenuCopy");
        const ObjectRecord longChannel = framework.objects[1];
        const ObjectRecord shortChannel = framework.objects[2];
        QList<qint64> times;
        for (int round = 0; round < Rounds; ++round) {
            // The list holds the short channel alone, which is selected.
            ObjectSelection &selection = framework.selection;
            selection.ClearObjectList();
            framework.objects.count = 1;
            framework.objects[1] = shortChannel;
            selection.addListRow(shortChannel[ObjectRecord::Name]);
            selection.SelectRow(1);
            selection.ShowSelection();
            QElapsedTimer timer;
            timer.start();
            editor.command("MenuPaste");
            QCoreApplication::processEvents();
            times << timer.nsecsElapsed();
            QCOMPARE(framework.objects.count, 2);
        }
        QCOMPARE(framework.objects[2][ObjectRecord::Description], longChannel[ObjectRecord::Description]);
        qInfo("Pasting the channel of 1 MB values: median %.1f ms of %d", medianMs(times), Rounds);
    }
};

// Creates the application object that the widgets and the clipboard need before a test function
// runs.
QTEST_MAIN(BenchLongValue)
#include "bench_longvalue.moc"
