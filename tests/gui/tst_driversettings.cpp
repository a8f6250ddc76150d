// The driver-wide settings on the real window: the "Act as server" box, the log
// dialog, View Communication Log with its save question, and the companion
// programs, started as recording stand-ins in the test's Prod: folder.
#include "GuiEditor.h"

#include "channels/DriverSettingsCommands.h"
#include "channels/LogModeDialog.h"
#include "config/ChannelCatalogue.h"
#include "core/SettingsFiles.h"
#include "desktop/ProgramStart.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using Gui::Editor;

namespace {

// Stands for "no such line", both when seeding the file and when reading it back, so a missing key
// can be told from one with an empty value.
const QString Absent = QStringLiteral("<absent>");
const QString LogQuestion = QStringLiteral(
    "You have changed the 'Log Communication' setting. You must save the configuration of this tool, "
    "for the change to take place.\r\n\r\nDo you wish to save now?");
const QString SaveQuestion = QStringLiteral("Do you wish to save the current configuration ?");
const QString Viewer = QStringLiteral("System/VoduRiv.exe");
const QString RoutingTool = QStringLiteral("System/Rovantel.Exe");

// The editor's file with the driver section's "Trace" and "IncomingTCPIP" as given
// (Absent: no such line).
void seedDriverSettings(Editor &editor, const QString &trace, const QString &server)
{
    // Old lines of both keys are dropped in every section, and the new ones go directly below the
    // "[VEZuzi]" header. With "Fails" and Absent the section begins with "Trace=Fails" and has no
    // "IncomingTCPIP" line. The call must come before startShown, so that the editor starts with
    // the seeded file.
    QStringList lines;
    for (const QString &line : QString::fromLatin1(TestSupport::readFile(editor.configFile())).split('\n')) {
        if (line.startsWith("Trace=") || line.startsWith("IncomingTCPIP="))
            continue;
        lines << line;
        if (line == "[VEZuzi]") {
            if (trace != Absent)
                lines << "Trace=" + trace;
            if (server != Absent)
                lines << "IncomingTCPIP=" + server;
        }
    }
    QVERIFY(TestSupport::writeFile(editor.configFile(), lines.join('\n').toLatin1()));
}

// The value of a key in the saved driver section; Absent when it has none.
QString savedSetting(const Editor &editor, const QString &key)
{
    // Each header line sets the flag anew, so the same key in another section is passed over. For
    // "Trace" the value starts at character 6: "Trace=On" gives "On", and "Trace=" gives an empty
    // text, not Absent.
    bool inside = false;
    for (const QString &line : contentOf(editor.configFile())) {
        if (line.startsWith('['))
            inside = line == "[VEZuzi]";
        else if (inside && line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    }
    return Absent;
}

// What the log mode list shows: its entry's text, or the text shown in place of one.
QString listText(const QComboBox *list)
{
    // An index below 0 is the case of a stored value that the list does not know, such as
    // "Debug7", which is shown as placeholder text.
    return list->currentIndex() < 0 ? list->placeholderText() : list->currentText();
}

// Answers the log dialog: picks an entry (-1: none) and clicks a button.
void queueLogDialog(int pick, const char *button)
{
    // This only queues; the lambda runs when the dialog opens, after the function has returned, so
    // it captures by value. The cast holds only if the next dialog is the log dialog. The click
    // comes first, so that result() reflects it.
    MessageSeam::queueDialog([pick, button](QDialog &dialog) {
        auto &form = static_cast<LogModeDialog &>(dialog);
        if (pick >= 0)
            form.CtrlParaLogMode->setCurrentIndex(pick);
        form.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        return dialog.result();
    });
}

// True when the stand-in at `program` started nothing for `record`: a probe start
// of the same program, made afterwards, records first.
bool startedNothing(const Editor &editor, const QString &program, const QString &record)
{
    const QString probe = editor.installStandIn(program, QStringLiteral("probe.txt"));
    StartProgram("Prod:\\" + QString(program).replace('/', '\\'), QStringLiteral("probe"));
    return QTest::qWaitFor([&] { return QFile::exists(probe); }, 10000) && !QFile::exists(record);
}

QString setting(Editor &editor, DriverSetting slot)
{
    return settingValue(editor.framework().settings(), slot);
}

}   // namespace

class TestDriverSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup()
    {
        QCOMPARE(MessageSeam::pendingAnswers(), 0);
        // The environment belongs to the whole process, so a value left here would reach the next
        // test and the programs it starts.
        qunsetenv("ZEZ_RECORD");
    }

    // Letter case does not matter in the stored text, and a missing or unknown text counts as off.
    // The text "..." shows grey; from there a click gives "Yes" and the next one "No". Clicking
    // does not return to grey, although Qt's own three-state box would step through it.
    void serverBoxShowsAndStoresTheSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("afterClick");
        QTest::addColumn<QString>("afterSecondClick");
        QTest::newRow("yes in small letters") << "yes" << int(Qt::Checked) << "No"
                                              << "Yes";
        QTest::newRow("NO") << "NO" << int(Qt::Unchecked) << "Yes"
                            << "No";
        QTest::newRow("absent") << Absent << int(Qt::Unchecked) << "Yes"
                                << "No";
        QTest::newRow("unknown text") << "maybe" << int(Qt::Unchecked) << "Yes"
                                      << "No";
        QTest::newRow("grey only from the file") << "..." << int(Qt::PartiallyChecked) << "Yes"
                                                 << "No";
    }
    void serverBoxShowsAndStoresTheSetting()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QFETCH(QString, afterClick);
        QFETCH(QString, afterSecondClick);
        Editor editor;
        seedDriverSettings(editor, "Fails", stored);
        QVERIFY(editor.startShown());
        QCheckBox *box = editor->control<QCheckBox>("CtrlParaServer");
        QCOMPARE(int(box->checkState()), shown);
        QVERIFY(!editor.framework().document().isModified());

        // The click goes near the left edge, onto the box itself; the middle of a wide control can
        // lie beyond its label, where a check box ignores the mouse.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        QCOMPARE(setting(editor, DriverSetting::Server), afterClick);
        QVERIFY(editor.framework().document().isModified());
        // Saving here clears the modified mark, so the check at the end speaks for the second
        // click alone.
        editor.access().document.SaveCommand();
        QCOMPARE(savedSetting(editor, "IncomingTCPIP"), afterClick);

        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        QCOMPARE(setting(editor, DriverSetting::Server), afterSecondClick);
        QVERIFY(box->checkState() != Qt::PartiallyChecked);
        QVERIFY(editor.framework().document().isModified());
    }

    // OK without a pick keeps the value, but "on" ends up in the list's own spelling, "On",
    // without counting as a change. An absent value is shown as the first entry, yet OK then
    // stores "Off" and marks the document, since no value was there before. "Debug7" matches no
    // entry and survives OK unless an entry is picked.
    void logDialogAppliesTheList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shownEntry");   // -1: the stored text in place of an entry
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<int>("pick");   // -1: nothing picked
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("modified");
        QTest::newRow("absent, OK on the first entry")
            << Absent << 0 << "Do not log any messages" << 0 << "ButtonOk"
            << "Off" << true;
        QTest::newRow("stored entry picked again")
            << "Fails" << 1 << "Log erroneous messages only" << 1 << "ButtonOk"
            << "Fails" << false;
        QTest::newRow("stored in other letter case") << "on" << 2 << "Log all messages" << -1 << "ButtonOk"
                                                     << "On" << false;
        QTest::newRow("another entry picked")
            << "Fails" << 1 << "Log erroneous messages only" << 0 << "ButtonOk"
            << "Off" << true;
        QTest::newRow("unknown value kept") << "Debug7" << -1 << "Debug7" << -1 << "ButtonOk"
                                            << "Debug7" << false;
        QTest::newRow("unknown value replaced") << "Debug7" << -1 << "Debug7" << 2 << "ButtonOk"
                                                << "On" << true;
        QTest::newRow("Cancel changes nothing")
            << "Fails" << 1 << "Log erroneous messages only" << 2 << "ButtonCancel"
            << "Fails" << false;
    }
    void logDialogAppliesTheList()
    {
        QFETCH(QString, stored);
        QFETCH(int, shownEntry);
        QFETCH(QString, shownText);
        QFETCH(int, pick);
        QFETCH(QString, button);
        QFETCH(QString, value);
        QFETCH(bool, modified);
        Editor editor;
        seedDriverSettings(editor, stored, "No");
        QVERIFY(editor.startShown());

        // Neither an entry nor the -1 for none, so a dialog that never opened fails the
        // comparison.
        int entry = -2;
        QString text;
        MessageSeam::queueDialog([&](QDialog &dialog) {
            auto &form = static_cast<LogModeDialog &>(dialog);
            entry = form.CtrlParaLogMode->currentIndex();
            text = listText(form.CtrlParaLogMode);
            if (pick >= 0)
                form.CtrlParaLogMode->setCurrentIndex(pick);
            form.findChild<QPushButton *>(button)->click();
            return dialog.result();
        });
        editor.press(Qt::Key_T, Qt::ControlModifier);

        QCOMPARE(MessageSeam::shown(), QStringList{"Log Communication"});
        QCOMPARE(entry, shownEntry);
        QCOMPARE(text, shownText);
        QCOMPARE(setting(editor, DriverSetting::LogMode), value);
        QCOMPARE(editor.framework().document().isModified(), modified);
        // Saved even when nothing was modified, so each row also shows what the file ends up with.
        editor.access().document.SaveCommand();
        QCOMPARE(savedSetting(editor, "Trace"), value.isEmpty() ? Absent : value);
    }

    // The first use of the menu creates the dialog, and the second shows the same one again.
    // Reading the entries both times proves that they are not appended once more on reopening:
    // there are exactly three each time.
    void logDialogIsLoadedOnceAndOnlyHidden()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        DriverSettingsCommands &commands = editor.tool->settingsCommands();
        QVERIFY(!commands.formLog());

        QList<QStringList> lists;
        const auto look = [&](QDialog &dialog) {
            auto &form = static_cast<LogModeDialog &>(dialog);
            QStringList texts;
            for (int i = 0; i < form.CtrlParaLogMode->count(); ++i)
                texts << form.CtrlParaLogMode->itemText(i);
            lists << texts;
            form.ButtonCancel->click();
            return dialog.result();
        };
        MessageSeam::queueDialog(look);
        editor->control<QAction>("MenuLogCommunication")->trigger();
        // QPointer becomes null if the dialog is deleted, so the comparison after the second use
        // shows that the first dialog is still alive.
        QPointer<LogModeDialog> first = commands.formLog();
        QVERIFY(first);
        MessageSeam::queueDialog(look);
        editor->control<QAction>("MenuLogCommunication")->trigger();

        QCOMPARE(commands.formLog(), first.data());
        QVERIFY(!first->isVisible());
        const QStringList entries{"Do not log any messages", "Log erroneous messages only",
                                  "Log all messages"};
        QCOMPARE(lists, (QList<QStringList>{entries, entries}));
        QCOMPARE(first->objectName(), QStringLiteral("FormLog"));
        QCOMPARE(first->windowTitle(), QStringLiteral("Log Communication"));
        QCOMPARE(first->LabelTraceLog->text(),
                 QStringLiteral("It is possible to log communication messages sent from this computer, for "
                                "debugging purposes. You can choose to log all messages or just erroneous "
                                "messages:"));
        QCOMPARE(first->ButtonOk->text(), QStringLiteral("OK"));
        QCOMPARE(first->ButtonCancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(first->ButtonViewLog->text(), QStringLiteral("&View Log"));
        QVERIFY(first->ButtonOk->isDefault());
        QCOMPARE(first->CtrlParaLogMode->objectName(), QStringLiteral("CtrlParaLogMode"));
    }

    // With no stored Trace the list starts on entry 0. L would jump to entry 1, the first that
    // begins with "Log", so 0 after the key shows that typing had no effect. Down still moves to
    // entry 1, which OK stores as "Fails".
    void typingInTheLogListIsSuppressed()
    {
        Editor editor;
        seedDriverSettings(editor, Absent, "No");
        QVERIFY(editor.startShown());
        QList<int> entries;
        MessageSeam::queueDialog([&](QDialog &dialog) {
            auto &form = static_cast<LogModeDialog &>(dialog);
            QComboBox *list = form.CtrlParaLogMode;
            // A letter would pick the first entry that starts with it.
            QTest::keyClick(list, Qt::Key_L);
            entries << list->currentIndex();
            QTest::keyClick(list, Qt::Key_Down);
            entries << list->currentIndex();
            form.ButtonOk->click();
            return dialog.result();
        });
        editor->control<QAction>("MenuLogCommunication")->trigger();
        QCOMPARE(entries, (QList<int>{0, 1}));
        QCOMPARE(setting(editor, DriverSetting::LogMode), QStringLiteral("Fails"));
    }

    // The file starts with "Fails", so picking entry 1 changes nothing and entry 2 makes it "On".
    // No lets the viewer start while the file keeps "Fails" and the document stays modified.
    // Cancel stops the viewer only: the picked mode was already applied, so the document is
    // modified here too.
    void viewLogOffersToSaveAChangedLogMode_data()
    {
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("answer");   // empty: no question
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<bool>("modified");
        QTest::newRow("unchanged: no question") << 1 << "" << true << "Fails" << false;
        QTest::newRow("Yes saves first") << 2 << "Yes" << true << "On" << false;
        QTest::newRow("No starts with the old mode") << 2 << "No" << true << "Fails" << true;
        QTest::newRow("Cancel starts nothing") << 2 << "Cancel" << false << "Fails" << true;
    }
    void viewLogOffersToSaveAChangedLogMode()
    {
        QFETCH(int, pick);
        QFETCH(QString, answer);
        QFETCH(bool, started);
        QFETCH(QString, inFile);
        QFETCH(bool, modified);
        Editor editor;
        const QString record = editor.installStandIn(Viewer);
        QVERIFY(editor.startShown());

        // The dialog's View Log: the list applied, then the message viewer.
        queueLogDialog(pick, "ButtonViewLog");
        // The question comes only after View Log has applied the list. An empty answer means that
        // none is expected, and one queued for nothing would fail in cleanup.
        if (!answer.isEmpty())
            TestSupport::queueAnswers({answer});
        editor->control<QAction>("MenuLogCommunication")->trigger();

        QStringList expected{"Log Communication"};
        if (!answer.isEmpty())
            expected << LogQuestion;
        QCOMPARE(MessageSeam::shown(), expected);
        if (started) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
            QCOMPARE(Editor::recordedArguments(record), (QStringList{"B=Debug", "Info=All"}));
        } else {
            QVERIFY(startedNothing(editor, Viewer, record));
        }
        QCOMPARE(savedSetting(editor, "Trace"), inFile);
        QCOMPARE(editor.framework().document().isModified(), modified);
    }

    // After the save the file and the editor agree on "Off", so View Log has nothing to ask. The
    // message record still holds the dialog from the first step, and nothing more may follow it.
    void viewLogFromTheMenuAfterASaveAsksNothing()
    {
        Editor editor;
        const QString record = editor.installStandIn(Viewer);
        QVERIFY(editor.startShown());
        queueLogDialog(0, "ButtonOk");
        editor->control<QAction>("MenuLogCommunication")->trigger();
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(savedSetting(editor, "Trace"), QStringLiteral("Off"));

        editor->control<QAction>("MenuViewLog")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
        QCOMPARE(MessageSeam::shown(), QStringList{"Log Communication"});
        QCOMPARE(Editor::recordedArguments(record), (QStringList{"B=Debug", "Info=All"}));
    }

    // A save that fails must not count as saved: the log mode "On" is still only in the editor, so
    // View Log has to ask.
    void viewLogAfterAFailedSaveStillAsks()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        queueLogDialog(2, "ButtonOk");
        editor->control<QAction>("MenuLogCommunication")->trigger();
        // Another program puts a folder where the file was: the save cannot write.
        QVERIFY(QFile::remove(editor.configFile()));
        QVERIFY(QDir().mkdir(editor.configFile()));
        TestSupport::queueAnswers({"Yes", "Ok"});
        editor.access().document.SaveCommand();
        QVERIFY(editor.framework().document().isModified());

        // Drops the dialog and the save's messages from the record, so that shown() holds only
        // what View Log brings up.
        MessageSeam::clear();
        TestSupport::queueAnswers({"Cancel"});
        editor->control<QAction>("MenuViewLog")->trigger();
        QCOMPARE(MessageSeam::shown(), QStringList{LogQuestion});
    }

    void missingViewerIsReportedByTheStart()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        TestSupport::queueAnswers({"Ok"});
        editor->control<QAction>("MenuViewLog")->trigger();
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown, QStringList{"The program VoduRiv.exe is not installed (looked for "
                                    + editor.folders.prod() + "/System/VoduRiv.exe)"});
    }

    // Each answer belongs to one question, in order. The file starts with "No" and the click on
    // the box makes the setting "Yes", so inFile tells whether a save took place. A first No is
    // not final: the question comes again, and only a second No starts the tool with the change
    // unsaved. Cancel at either question stops the start.
    void routingToolAsksBeforeItStarts_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("inFile");   // "IncomingTCPIP" afterwards
        QTest::newRow("nothing to save") << false << QStringList{} << true << "No";
        QTest::newRow("saved at the first question") << true << QStringList{"Yes"} << true << "Yes";
        QTest::newRow("No is asked again") << true << QStringList{"No", "No"} << true << "No";
        QTest::newRow("saved at the second question") << true << QStringList{"No", "Yes"} << true << "Yes";
        QTest::newRow("Cancel at the first") << true << QStringList{"Cancel"} << false << "No";
        QTest::newRow("Cancel at the second") << true << QStringList{"No", "Cancel"} << false << "No";
    }
    void routingToolAsksBeforeItStarts()
    {
        QFETCH(bool, modified);
        QFETCH(QStringList, answers);
        QFETCH(bool, started);
        QFETCH(QString, inFile);
        Editor editor;
        const QString record = editor.installStandIn(RoutingTool);
        QVERIFY(TAVintpSetProfileString("Velmora.Ini", "Velmora", "OptionMinimizeOnUse", " 0"));
        QVERIFY(editor.startShown());
        if (modified)
            QTest::mouseClick(editor->control<QCheckBox>("CtrlParaServer"), Qt::LeftButton, Qt::NoModifier,
                              QPoint(8, editor->control<QCheckBox>("CtrlParaServer")->height() / 2));
        TestSupport::queueAnswers(answers);
        QTest::mouseClick(editor->control<QPushButton>("ButtonRoutingTool"), Qt::LeftButton);

        // Builds as many copies of the question as there are answers; with none the list is empty
        // and no message may appear.
        QCOMPARE(MessageSeam::shown(), QStringList(answers.size(), SaveQuestion));
        if (started) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
            // The tool gets the editor's window handle, in decimal, as its only argument.
            QCOMPARE(Editor::recordedArguments(record),
                     QStringList{"/W=" + QString::number(editor->winId())});
        } else {
            QVERIFY(startedNothing(editor, RoutingTool, record));
        }
        QCOMPARE(savedSetting(editor, "IncomingTCPIP"), inFile);
    }
};

QTEST_MAIN(TestDriverSettings)
#include "tst_driversettings.moc"
