// Time of showing a channel whose description and whose host are a megabyte
// each, in the real window: the selection moves between it and a short channel.
// The window is to stay responsive, well under a second per showing.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_longvalue
#include "ChannelTool.h"
#include "ChannelWindowBinding.h"
#include "MainWindow.h"
#include "ObjectRecord.h"
#include "PaneFieldText.h"
#include "support/TestSupport.h"

#include <QPlainTextEdit>
#include <QTest>
#include <memory>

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
        auto tool = std::make_unique<ChannelTool>(window->editor());
        bindWindow(*tool, *window);
        window->load(QString());
        window->show();
        ObjectSelection &selection = window->editor().selection();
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
};

QTEST_MAIN(BenchLongValue)
#include "bench_longvalue.moc"
