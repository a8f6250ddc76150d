// The four user options in the settings files and in the options dialog, and the
// placement of the editor's dialogs beside the main window.
#include "core/ProductSettings.h"
#include "desktop/DialogPlacement.h"
#include "desktop/Twips.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/commands/FormOptions.h"
#include "framework/editing/EditorOptions.h"
#include "framework/window/ObjectEditor.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The order is that of the check boxes: entry k - 1 belongs to CtrlOptionValue[k]. The dialog
// tests rely on this when they compare boxes with options.
QList<bool> values(const EditorOptions &options)
{
    return {options.optionDelete, options.optionPrintDefault, options.optionChangeSelNext,
            options.optionMinimizeOnUse};
}

}   // namespace

// The file tests work in the folders of TestSupport::Folders and name the tool's file and section
// before they read or write. The dialog tests either drive FormOptions directly or let
// OptionsCommand open it through MessageSeam.
class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    // The list of shown dialogs is compared as a whole, so entries of an earlier test must not
    // remain.
    void init() { MessageSeam::clear(); }

    void optionsReadFromTheirFiles_data()
    {
        QTest::addColumn<QString>("tool");   // TAVsys.Ini, the tool's section
        QTest::addColumn<QString>("shared");   // Velmora.Ini, section Velmora
        QTest::addColumn<QList<bool>>("expected");
        // Empty texts mean that neither file is written, so this row shows the values that apply
        // without any settings file.
        QTest::newRow("nothing stored: the defaults") << ""
                                                      << "" << QList<bool>{true, false, false, true};
        // The blank between the equals sign and the number must not disturb reading.
        QTest::newRow("stored as the dialog writes them")
            << "OptionDelete= 0\r\nOptionPrintDefault= 1\r\nOptionChangeSelNext= 1\r\n"
            << "OptionMinimizeOnUse= 0\r\n"
            << QList<bool>{false, true, true, false};
        // The text yes reads as off, -1 and 5 as on. The fraction 0.4 counts as 0 and so turns off
        // an option whose default is on.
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
        // EditorOptions::read takes the first three options from this file and section, so the
        // location has to be set before it. The fourth comes from the shared file regardless.
        setToolSettingsLocation("TAVsys.Ini", "Zaderadododar Ezaz");
        const EditorOptions options = EditorOptions::read();
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE((QList<bool>{options.optionDelete, options.optionPrintDefault, options.optionChangeSelNext,
                              options.optionMinimizeOnUse}),
                 expected);
    }

    void optionsWrittenToTheToolsAndTheSharedFile()
    {
        TestSupport::Folders folders;
        setToolSettingsLocation("TAVsys.Ini", "Zaderadododar Ezaz");
        EditorOptions options;
        // These two options are on by default. Switching them off makes the reading back below
        // meaningful: a value missing from the files would come back as true.
        options.optionDelete = false;
        options.optionMinimizeOnUse = false;
        options.write();
        // The bytes are compared, so the order of the keys, the CRLF line ends and the missing
        // blank after the equals sign are all fixed here. Options that still have their default
        // are written too.
        QCOMPARE(TestSupport::readFile(folders.win() + "/TAVsys.Ini"),
                 QByteArray("[Zaderadododar Ezaz]\r\nOptionDelete=0\r\nOptionPrintDefault=0\r\n"
                            "OptionChangeSelNext=0\r\n"));
        QCOMPARE(TestSupport::readFile(folders.win() + "/Velmora.Ini"),
                 QByteArray("[Velmora]\r\nOptionMinimizeOnUse=0\r\n"));
        const EditorOptions back = EditorOptions::read();
        QVERIFY(!back.optionDelete && !back.optionMinimizeOnUse);
    }

    void optionsDialogShowsTheOptionsAsDesigned()
    {
        EditorOptions options;
        // With the defaults for the other two, the boxes must read on, on, off, off, so a dialog
        // that ignores its argument fails at the second and fourth box.
        options.optionPrintDefault = true;
        options.optionMinimizeOnUse = false;
        FormOptions dialog(options);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("VEZezi Options"));
        const QStringList captions{"Prompt when &deleting.", "&Print default values.",
                                   "Select &next at change.", "&Minimize when starting other tools."};
        // The design is given in twips, 1440 to the inch, as left, top, width and height.
        // Converting the expected values with twipsToPixels keeps the test independent of the
        // screen's resolution.
        const QList<QRect> rectangles{twipsToPixels(120, 120, 2295, 255), twipsToPixels(120, 480, 2295, 255),
                                      twipsToPixels(120, 840, 2415, 255),
                                      twipsToPixels(120, 1170, 3270, 255)};
        // The boxes count from 1 but the lists from 0, hence k - 1 for captions, options and
        // rectangles.
        for (int k = 1; k <= 4; ++k) {
            QCheckBox *box = dialog.CtrlOptionValue[std::size_t(k)];
            QCOMPARE(box->objectName(), QStringLiteral("CtrlOptionValue%1").arg(k));
            QCOMPARE(box->text(), captions.at(k - 1));
            QCOMPARE(box->isChecked(), values(options).at(k - 1));
            // The planned place; wider only where the caption needs it.
            const QRect at = box->geometry();
            const QRect design = rectangles.at(k - 1);
            QCOMPARE(at.topLeft(), design.topLeft());
            QCOMPARE(at.height(), design.height());
            QVERIFY(at.width() >= design.width() && at.width() >= box->sizeHint().width());
            // A box widened for its caption must still end inside the dialog, or its text would be
            // cut off.
            QVERIFY(dialog.rect().contains(at));
        }
        QCOMPARE(dialog.ButtonOk->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.ButtonOk->geometry(), twipsToPixels(1260, 1710, 975, 375));
        QVERIFY(dialog.ButtonOk->isDefault());
        QCOMPARE(dialog.ButtonCancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog.ButtonCancel->geometry(), twipsToPixels(2340, 1710, 975, 375));
    }

    // Each box has an access key of its own: Alt with its letter checks that box
    // alone, at once, without a second press.
    void eachOptionHasItsOwnAccessKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("box");
        // The letters are those marked with an ampersand in the captions, such as the d of
        // deleting for box 1.
        QTest::newRow("Alt+D") << int(Qt::Key_D) << 1;
        QTest::newRow("Alt+P") << int(Qt::Key_P) << 2;
        QTest::newRow("Alt+N") << int(Qt::Key_N) << 3;
        QTest::newRow("Alt+M") << int(Qt::Key_M) << 4;
    }
    void eachOptionHasItsOwnAccessKey()
    {
        QFETCH(int, key);
        QFETCH(int, box);
        EditorOptions options;
        // All boxes start unchecked, so after the key press exactly one check mark may be seen.
        options.optionDelete = false;
        options.optionPrintDefault = false;
        options.optionChangeSelNext = false;
        options.optionMinimizeOnUse = false;
        FormOptions dialog(options);
        dialog.show();
        // Qt delivers shortcuts only in the active window, so the key press has to wait for the
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key(key), Qt::AltModifier);
        // Qt animates the click that a shortcut causes, so the check mark may appear a moment
        // after keyClick returns. If two boxes shared a letter, Qt would only move the focus and
        // check neither.
        QTRY_VERIFY(dialog.CtrlOptionValue[std::size_t(box)]->isChecked());
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(dialog.CtrlOptionValue[std::size_t(k)]->isChecked(), k == box);
    }

    void optionsDialogStoresOnlyOnOk_data()
    {
        QTest::addColumn<QString>("close");   // "ok", "cancel", "escape" or "deactivate"
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Esc") << "escape" << false;
        QTest::newRow("another window activated") << "deactivate" << false;
    }
    void optionsDialogStoresOnlyOnOk()
    {
        QFETCH(QString, close);
        QFETCH(bool, stored);
        TestSupport::Folders folders;
        setToolSettingsLocation("TAVsys.Ini", "Zaderadododar Ezaz");
        QWidget window;
        window.resize(400, 300);
        window.show();
        ObjectEditor editor;
        FrameworkControls controls;
        controls.mainWindow = &window;
        editor.bindControls(controls);
        // No settings file exists yet, so the editor starts from the defaults: on, off, off, on.
        editor.options() = EditorOptions::read();
        const QList<bool> before = values(editor.options());

        // The dialog's own end: the result it finished with, -1 while it has not.
        int finishedWith = -1;
        // The handler runs when OptionsCommand shows its dialog, and its return value serves as
        // the dialog's result. It refers to local variables, which therefore have to live until
        // the command has returned.
        MessageSeam::queueDialog([&close, &finishedWith](QDialog &shown) {
            // The cast is unchecked: it holds because the options dialog is the only one this
            // command shows here.
            auto &dialog = static_cast<FormOptions &>(shown);
            // Connected before any button is pressed, since the finished signal is sent during the
            // closing click itself.
            QObject::connect(&dialog, &QDialog::finished,
                             [&finishedWith](int result) { finishedWith = result; });
            // Every box the other way round.
            for (int k = 1; k <= 4; ++k)
                QTest::mouseClick(dialog.CtrlOptionValue[std::size_t(k)], Qt::LeftButton, {},
                                  QPoint(5, dialog.CtrlOptionValue[std::size_t(k)]->height() / 2));
            if (close == "ok") {
                QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
            } else if (close == "cancel") {
                QTest::mouseClick(dialog.ButtonCancel, Qt::LeftButton);
            } else if (close == "escape") {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                // The user switches to another window while the dialog is open.
                dialog.setWindowModality(Qt::NonModal);
                // The dialog must be non-modal here, because a modal one would block the other
                // window from being used.
                dialog.show();
                if (QTest::qWaitForWindowActive(&dialog)) {
                    QWidget other;
                    other.show();
                    other.activateWindow();
                    // The result of the wait is dropped on purpose. If the dialog has not closed
                    // after 5 seconds, finishedWith is still -1 and the comparison after the
                    // command fails.
                    static_cast<void>(QTest::qWaitFor([&finishedWith] { return finishedWith != -1; }, 5000));
                }
            }
            return dialog.result();
        });
        editor.optionsCommands().OptionsCommand();
        QCOMPARE(MessageSeam::shown(), QStringList{"VEZezi Options"});
        // Losing the activation must end the dialog like Cancel, with Rejected, and not leave it
        // open.
        QCOMPARE(finishedWith, stored ? int(QDialog::Accepted) : int(QDialog::Rejected));

        // From the defaults on, off, off, on, the clicks make off, on, on, off, which is what the
        // files must hold after OK.
        const QList<bool> flipped{!before[0], !before[1], !before[2], !before[3]};
        QCOMPARE(values(editor.options()), stored ? flipped : before);
        // Read afresh from the files, so the options in memory and the stored ones are checked
        // separately.
        QCOMPARE(values(EditorOptions::read()), stored ? flipped : before);
        if (stored) {
            // The first three stay with this tool, the fourth is the family's.
            QCOMPARE(TestSupport::readFile(folders.win() + "/TAVsys.Ini"),
                     QByteArray("[Zaderadododar Ezaz]\r\nOptionDelete=0\r\nOptionPrintDefault=1\r\n"
                                "OptionChangeSelNext=1\r\n"));
            QCOMPARE(TestSupport::readFile(folders.win() + "/Velmora.Ini"),
                     QByteArray("[Velmora]\r\nOptionMinimizeOnUse=0\r\n"));
        } else {
            // After a rejected dialog not even a file with the old values may appear, and reading
            // the options must not have created one either.
            QVERIFY(!QFile::exists(folders.win() + "/TAVsys.Ini"));
            QVERIFY(!QFile::exists(folders.win() + "/Velmora.Ini"));
        }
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
        // Near the corner the window starts 150 pixels left of the screen's edge. A dialog 300
        // pixels wide placed beside its left side would stick out, so it has to be moved back.
        window.move(nearTheCorner ? screen.bottomRight() - QPoint(150, 100) : QPoint(100, 100));
        window.show();
        QDialog dialog;
        dialog.setWindowTitle("Placed");
        dialog.resize(300, 200);
        QRect placed;
        QWidget *owner = nullptr;
        // Position and owner are recorded while the dialog is being shown, as they are only
        // settled by then.
        MessageSeam::queueDialog([&](QDialog &shown) {
            placed = shown.frameGeometry();
            owner = shown.parentWidget();
            return int(QDialog::Accepted);
        });
        QCOMPARE(ShowModalBeside(dialog, &window), int(QDialog::Accepted));
        // The dialog was made without a parent, so ShowModalBeside must have given it the main
        // window as owner.
        QCOMPARE(owner, &window);
        QVERIFY(screen.contains(placed));
        // With enough room the dialog stands 200 twips right of and 400 twips below the window's
        // frame corner. Near the corner only a shift to the left of that place is required.
        if (!nearTheCorner)
            QCOMPARE(placed.topLeft(),
                     window.frameGeometry().topLeft() + QPoint(twipsToPixels(200), twipsToPixels(400)));
        else
            QVERIFY(placed.left() < window.frameGeometry().left() + twipsToPixels(200));
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
