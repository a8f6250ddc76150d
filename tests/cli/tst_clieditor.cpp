// The script tool beside the editor: a change made by the tool leaves the file
// byte for byte as the editor leaves it after the same change made in its
// window, and the two work on one folder, each in turn under the file's lock.
#include "CliProcess.h"
#include "attributegrid/AttributeGrid.h"
#include "desktop/messages/MessageSeam.h"
#include "gui/GuiEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

using Gui::Editor;

namespace {

// Looks a child up by its object name at any depth below the editor. The result is null when no
// child of type T has that name, and most callers use it at once, so a renamed widget breaks the
// tests at that point.
template <typename T> T *widget(Editor &editor, const char *name)
{
    return editor->findChild<T *>(QString::fromLatin1(name));
}

// The text field of a grid row's value cell: a line, or an editable list's line.
QLineEdit *valueField(Editor &editor, int row)
{
    QWidget *cell = widget<AttributeGrid>(editor, "CtrlAttrSpread")->valueCell(row);
    // A combo box has a line edit only while it is editable. For a fixed list this gives null, as
    // the cast below does for a cell of another kind.
    if (auto *combo = qobject_cast<QComboBox *>(cell))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(cell);
}

// Types a value over a grid row's value in the selected channel and confirms it.
void typeValue(Editor &editor, int row, const QString &value)
{
    QLineEdit *field = valueField(editor, row);
    // A failed check leaves this helper only. The test is marked as failed, but changeInWindow
    // goes on to its save.
    QVERIFY(field);
    editor.typeInto(field, value, int(field->text().size()));
    editor.press(Qt::Key_Return);
}

// The same change made in the window, by number.
enum class EditorChange {
    // The test table carries these values as int, and the test casts them back before it calls
    // changeInWindow.
    BitRate,
    Port,
    Host,
    HostAsked,
    Rename,
    RenameDefault,
    Add,
    DeleteDefault,
    SetDefault,
    Server,
    LogMode
};

// Row 0 of the list is the empty first line; rows 1 to 4 hold Channel1, Line, Radio and Net in the
// fixture. Each case makes one change, and the shared last step saves it.
void changeInWindow(Editor &editor, EditorChange change)
{
    switch (change) {
    case EditorChange::BitRate:
        editor.clickRow(1);
        // The value is typed as the tool gets it, leading zero included, so both sides have to
        // bring it to the same form. Grid row 2 is BitRate for a serial channel.
        typeValue(editor, 2, QStringLiteral("019200"));
        break;
    case EditorChange::Port:
        editor.clickRow(3);
        typeValue(editor, 1, QStringLiteral("com07"));
        break;
    case EditorChange::Host:
        editor.clickRow(4);
        // Grid row 1 follows the channel's type: it is Port for the serial Radio and Host for the
        // network channel Net.
        typeValue(editor, 1, QStringLiteral("010.000.000.009"));
        break;
    case EditorChange::HostAsked:
        editor.clickRow(4);
        // The answer has to be waiting before Return is pressed, because the question about 256
        // comes up while the value is being confirmed.
        TestSupport::queueAnswers({QStringLiteral("Ok")});
        typeValue(editor, 1, QStringLiteral("10.0.0.256"));
        break;
    case EditorChange::Rename:
    case EditorChange::RenameDefault:
        editor.clickRow(change == EditorChange::Rename ? 2 : 1);
        editor.press(Qt::Key_R, Qt::ControlModifier);
        // Nothing here clears the old name or places the cursor, so the case relies on Ctrl+R
        // leaving the name field ready to be typed over.
        QTest::keyClicks(widget<QLineEdit>(editor, "CtrlAttrName"), QStringLiteral("Trunk"));
        editor.press(Qt::Key_Return);
        break;
    case EditorChange::Add:
        editor.clickRow(0);
        // No type is chosen in the window, while the tool is told *WinPort. The files agree only
        // if a channel added here gets that type by itself.
        editor.typeInto(widget<QLineEdit>(editor, "CtrlAttrName"), QStringLiteral("Spare"));
        editor.press(Qt::Key_Return);
        break;
    case EditorChange::DeleteDefault:
        editor.clickRow(1);
        TestSupport::queueAnswers({QStringLiteral("Yes")});
        editor.press(Qt::Key_Delete);
        break;
    case EditorChange::SetDefault:
        editor.clickRow(3);
        QTest::mouseClick(widget<QPushButton>(editor, "ButtonSetAsDefault"), Qt::LeftButton);
        break;
    case EditorChange::Server:
        // A click toggles the box, whereas the tool's command says "on", so the fixture has to
        // start with the box clear.
        QTest::mouseClick(widget<QCheckBox>(editor, "CtrlParaServer"), Qt::LeftButton);
        break;
    case EditorChange::LogMode:
        // The dialog's third entry: log all messages.
        MessageSeam::queueDialog([](QDialog &dialog) {
            dialog.findChild<QComboBox *>(QStringLiteral("CtrlParaLogMode"))->setCurrentIndex(2);
            return int(QDialog::Accepted);
        });
        // The handler is queued first because it runs while this call has the dialog up; its
        // return value stands for the user closing the dialog with OK.
        widget<QAction>(editor, "MenuLogCommunication")->trigger();
        break;
    }
    // Without this save the change would stay in the window, and the file would still equal the
    // fixture.
    editor.press(Qt::Key_S, Qt::ControlModifier);
}

}   // namespace

class TestCliEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // Runs after each data row too. An answer left over means that the editor did not ask a
    // question the test expected.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // On GuiEdit.Ini, and on the same channels with what the editor does not
    // model besides (KeptFixture), which both keep where it stood.
    void theToolWritesWhatTheEditorWrites_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("renamed");   // the channel that the change names Trunk
        for (const QString &fixture : {QStringLiteral("GuiEdit.Ini"), KeptFixture::Name}) {
            const auto row = [&fixture](const char *name, const QStringList &args, EditorChange change,
                                        const QString &renamed = QString()) {
                QTest::addRow("%s, %s", name, qPrintable(fixture))
                    << fixture << args << int(change) << renamed;
            };
            row("bit rate in canonical form", {"set", "channel1", "BitRate=019200"}, EditorChange::BitRate);
            row("serial port in canonical form", {"set", "Radio", "Port=com07"}, EditorChange::Port);
            row("address without leading zeros", {"set", "Net", "Host=010.000.000.009"}, EditorChange::Host);
            row("address the user accepts", {"set", "Net", "Host=10.0.0.256", "--force"},
                EditorChange::HostAsked);
            row("rename", {"rename", "Line", "Trunk"}, EditorChange::Rename, "Line");
            row("rename the default channel", {"rename", "Channel1", "Trunk"}, EditorChange::RenameDefault,
                "Channel1");
            row("add", {"add", "Spare", "*WinPort"}, EditorChange::Add);
            row("delete the default channel", {"delete", "CHANNEL1"}, EditorChange::DeleteDefault);
            row("set as default", {"default", "radio"}, EditorChange::SetDefault);
            row("act as server", {"server", "on"}, EditorChange::Server);
            row("log mode", {"log", "ON"}, EditorChange::LogMode);
        }
    }
    void theToolWritesWhatTheEditorWrites()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, args);
        QFETCH(int, change);
        QFETCH(QString, renamed);
        TestSupport::Folders toolFolders;
        const QString toolFile = toolFolders.seedWin(fixture);
        const Cli::Result result = Cli::run(args, toolFolders.win());
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, 0);

        Editor editor(fixture);
        QVERIFY(editor.startShown());
        const QByteArray before = TestSupport::readFile(editor.configFile());
        changeInWindow(editor, EditorChange(change));
        QVERIFY(!editor.framework().document().isModified());
        const QByteArray written = TestSupport::readFile(editor.configFile());
        QVERIFY(written != before);
        QCOMPARE(TestSupport::readFile(toolFile), written);
        if (fixture == KeptFixture::Name)
            QCOMPARE(KeptFixture::misplaced(toolFile, {QStringLiteral("Trunk"), renamed}), QStringList());
    }

    // export writes what Copy puts on the clipboard; import adds what Paste on
    // the empty first line adds, names counted up as the editor proposes them.
    void exportIsCopyAndImportIsPaste()
    {
        TestSupport::Folders toolFolders;
        const QString toolFile = toolFolders.seedWin(QStringLiteral("GuiEdit.Ini"));
        // The names are given as radio, Channel1, Net, but the clipboard text follows the rows 1,
        // 3, 4. The texts match only if export writes in file order.
        const Cli::Result exported = Cli::run({QStringLiteral("export"), QStringLiteral("radio"),
                                               QStringLiteral("Channel1"), QStringLiteral("Net")},
                                              toolFolders.win());
        QCOMPARE(exported.status, 0);

        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        editor.clickRow(3, Qt::ControlModifier);
        editor.clickRow(4, Qt::ControlModifier);
        // Emptied first, so that text from an earlier copy cannot pass for this one.
        QGuiApplication::clipboard()->clear();
        editor.press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(exported.out, QGuiApplication::clipboard()->text());

        const Cli::Result imported =
            Cli::run({QStringLiteral("import")}, toolFolders.win(), exported.out.toUtf8());
        QCOMPARE(imported.err, QString());
        QCOMPARE(imported.status, 0);
        // Each name is taken already, so its number goes up: Channel1 becomes Channel2, while
        // Radio and Net, which have none, become Radio1 and Net1.
        QCOMPARE(imported.out, QString("Channel2\nRadio1\nNet1\n"));

        editor.clickRow(0);
        // One Yes for each of the three pasted channels; cleanup fails if fewer are asked for.
        TestSupport::queueAnswers({QStringLiteral("Yes"), QStringLiteral("Yes"), QStringLiteral("Yes")});
        editor.press(Qt::Key_V, Qt::ControlModifier);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(TestSupport::readFile(toolFile), TestSupport::readFile(editor.configFile()));
    }

    // The editor holds the lock while the configuration is editable: the tool is
    // refused. Read Only, with the save question answered No, lets it go; the
    // tool changes the file; editable again, the editor reads the change, and its
    // own next save keeps it.
    void theEditorAndTheToolTakeTurns()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString win = editor.folders.win();
        const QStringList toolChange{QStringLiteral("set"), QStringLiteral("Radio"),
                                     QStringLiteral("BitRate=2400")};
        // Status 3 means that the file is locked. The same command is run again below, once when
        // it must succeed and once when it must be refused.
        QCOMPARE(Cli::run(toolChange, win).status, 3);

        editor.clickRow(2);
        // An unsaved change to Line, there to be thrown away by the No below.
        typeValue(editor, 2, QStringLiteral("1200"));
        QVERIFY(editor.framework().document().isModified());
        TestSupport::queueAnswers({QStringLiteral("No")});
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{"Do you wish to save the current configuration ?"});
        QVERIFY(editor.framework().document().isReadOnly());

        const Cli::Result changed = Cli::run(toolChange, win);
        QCOMPARE(changed.err, QString());
        QCOMPARE(changed.status, 0);
        QCOMPARE(Cli::run({QStringLiteral("get"), QStringLiteral("Radio"), QStringLiteral("BitRate")}, win)
                     .out,
                 QString("2400\n"));

        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!editor.framework().document().isReadOnly());
        // Index 3 is Radio, as in the list, and attribute 2 is its BitRate. The 2400 can only have
        // come from reading the file again.
        QCOMPARE(editor.framework().objects()[3].attribute(2), QString("2400"));
        // The discarded 1200 has not come back: Line has no BitRate of its own.
        QCOMPARE(editor.framework().objects()[2].attribute(2), QString());
        QCOMPARE(Cli::run(toolChange, win).status, 3);

        editor.clickRow(2);
        typeValue(editor, 2, QStringLiteral("1200"));
        editor.press(Qt::Key_S, Qt::ControlModifier);
        // Still the one question from before, so becoming editable and saving asked nothing more.
        QCOMPARE(MessageSeam::shown(), QStringList{"Do you wish to save the current configuration ?"});
        QCOMPARE(editor.savedChannel("Radio"), (QStringList{"Type=*WinPort", "Port=Com3", "BitRate=2400"}));
        QCOMPARE(editor.savedChannel("Line"),
                 (QStringList{"Type=*WinPort", "Description=Dial-up line", "Port=Com2", "BitRate=1200"}));
    }
};

// The editor's widgets and the clipboard need a full GUI application, which this macro creates
// when Qt Widgets is in use.
QTEST_MAIN(TestCliEditor)
#include "tst_clieditor.moc"
