// The four user options in the settings files, and the placement of the editor's
// dialogs beside the main window.
#include "DialogPlacement.h"
#include "EditorOptions.h"
#include "MessageSeam.h"
#include "ProductSettings.h"
#include "Twips.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }

    void optionsReadFromTheirFiles_data()
    {
        QTest::addColumn<QString>("tool");   // TAVsys.Ini, the tool's section
        QTest::addColumn<QString>("shared");   // Velmora.Ini, section Velmora
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("nothing stored: the defaults") << ""
                                                      << "" << QList<bool>{true, false, false, true};
        QTest::newRow("stored as the dialog writes them")
            << "OptionDelete= 0\r\nOptionPrintDefault= 1\r\nOptionChangeSelNext= 1\r\n"
            << "OptionMinimizeOnUse= 0\r\n"
            << QList<bool>{false, true, true, false};
        QTest::newRow("any number but 0 is on, text is off")
            << "OptionDelete=yes\r\nOptionPrintDefault=-1\r\nOptionChangeSelNext=5\r\n"
            << "OptionMinimizeOnUse=0.4\r\n"
            << QList<bool>{false, true, true, false};
    }
    void optionsReadFromTheirFiles()
    {
        QFETCH(QString, tool);
        QFETCH(QString, shared);
        QFETCH(QList<bool>, expected);
        TestSupport::Folders folders;
        if (!tool.isEmpty())
            TestSupport::writeFile(folders.win() + "/TAVsys.Ini",
                                   ("[Zaderadododar Ezaz]\r\n" + tool).toLatin1());
        if (!shared.isEmpty())
            TestSupport::writeFile(folders.win() + "/Velmora.Ini", ("[Velmora]\r\n" + shared).toLatin1());
        SetToolSettingsLocation("TAVsys.Ini", "Zaderadododar Ezaz");
        const EditorOptions options = EditorOptions::read();
        QCOMPARE((QList<bool>{options.optionDelete, options.optionPrintDefault, options.optionChangeSelNext,
                              options.optionMinimizeOnUse}),
                 expected);
    }

    void optionsWrittenToTheToolsAndTheSharedFile()
    {
        TestSupport::Folders folders;
        SetToolSettingsLocation("TAVsys.Ini", "Zaderadododar Ezaz");
        EditorOptions options;
        options.optionDelete = false;
        options.optionMinimizeOnUse = false;
        options.write();
        QCOMPARE(TestSupport::readFile(folders.win() + "/TAVsys.Ini"),
                 QByteArray("[Zaderadododar Ezaz]\r\nOptionDelete=0\r\nOptionPrintDefault=0\r\n"
                            "OptionChangeSelNext=0\r\n"));
        QCOMPARE(TestSupport::readFile(folders.win() + "/Velmora.Ini"),
                 QByteArray("[Velmora]\r\nOptionMinimizeOnUse=0\r\n"));
        const EditorOptions back = EditorOptions::read();
        QVERIFY(!back.optionDelete && !back.optionMinimizeOnUse);
    }

    void dialogAppearsBesideTheMainWindowAndOnTheScreen_data()
    {
        QTest::addColumn<bool>("nearTheCorner");
        QTest::newRow("room beside the window") << false;
        QTest::newRow("window at the screen's bottom right") << true;
    }
    void dialogAppearsBesideTheMainWindowAndOnTheScreen()
    {
        QFETCH(bool, nearTheCorner);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget window;
        window.resize(400, 300);
        window.move(nearTheCorner ? screen.bottomRight() - QPoint(150, 100) : QPoint(100, 100));
        window.show();
        QDialog dialog;
        dialog.setWindowTitle("Placed");
        dialog.resize(300, 200);
        QRect placed;
        QWidget *owner = nullptr;
        MessageSeam::queueDialog([&](QDialog &shown) {
            placed = shown.frameGeometry();
            owner = shown.parentWidget();
            return int(QDialog::Accepted);
        });
        QCOMPARE(ShowModalBeside(dialog, &window), int(QDialog::Accepted));
        QCOMPARE(owner, &window);
        QVERIFY(screen.contains(placed));
        if (!nearTheCorner)
            QCOMPARE(placed.topLeft(),
                     window.frameGeometry().topLeft() + QPoint(TwipsToPixels(200), TwipsToPixels(400)));
        else
            QVERIFY(placed.left() < window.frameGeometry().left() + TwipsToPixels(200));
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
