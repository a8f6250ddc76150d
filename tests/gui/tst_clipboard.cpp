// Channels through the system clipboard on the real window: copy by menu and
// keys, paste into another configuration (also after a text editor had the text),
// the name question, Paste Special, Duplicate, a section of another kind, and the
// commands in read-only mode.
#include "GuiEditor.h"

#include "desktop/messages/MessageSeam.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>

using Gui::Editor;

namespace {

// Compared word for word with what the box shows, so the capital in "Can" and the space before the
// full stop belong to the expected text.
const QString NotPasted = QStringLiteral("The data in the clipboard Can not be pasted .");
// GuiEdit.Ini's driver settings without the default channel.
const QByteArray EmptyConfiguration = "[VEZuzi]\r\nTrace=Fails\r\nIncomingTCPIP=No\r\nAutoCheck=4\r\n";

// The system clipboard belongs to the application and not to an Editor, so text copied in one
// editor can still be read after that editor is gone.
QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Rows 1..n selected with the mouse, the focus on the list.
void selectRows(Editor &editor, const QList<int> &rows)
{
    // The plain click starts a new selection and each Ctrl+click adds a row to it, so the first
    // entry must be clicked without the modifier. The list must not be empty, as first() needs an
    // element.
    editor.clickRow(rows.first());
    for (int row : rows.mid(1))
        editor.clickRow(row, Qt::ControlModifier);
}

void selectAllAndCopy(Editor &editor)
{
    // The click puts the focus on the list, so that Ctrl+A selects channels and not the text of a
    // field.
    editor.clickRow(1);
    editor.press(Qt::Key_A, Qt::ControlModifier);
    editor.press(Qt::Key_C, Qt::ControlModifier);
}

}   // namespace

// Each test builds its own Editor, but the clipboard and the MessageSeam queues outlive it. A test
// therefore copies, sets or clears the clipboard before it relies on what is there, and queues its
// answers before the key or command that opens the box.
class TestClipboardGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // An answer left in the queue means that a box the test expected never came up; without this
    // check such a test could still pass.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void copyTwoChannels_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Ctrl+C") << QKeyCombination(Qt::ControlModifier, Qt::Key_C);
        QTest::newRow("Ctrl+Insert") << QKeyCombination(Qt::ControlModifier, Qt::Key_Insert);
    }

    void copyTwoChannels()
    {
        QFETCH(QKeyCombination, key);
        Editor editor;
        QVERIFY(editor.startShown());
        // Clicked from the bottom up. The clipboard is compared as one whole text, so the order of
        // the two channels is part of what is checked.
        selectRows(editor, {3, 1});
        // Without this, the text left by the Ctrl+C row would let the Ctrl+Insert row pass even if
        // that key copied nothing.
        QGuiApplication::clipboard()->clear();
        editor.press(key.key(), key.keyboardModifiers());
        QCOMPARE(clipboard(), QString::fromLatin1(
                                  TestSupport::readFile(TestSupport::fixture("ClipboardTwoChannels.txt"))));
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QVERIFY(!editor.framework().document().isModified());
    }

    // Pasted into an editor of another configuration, the channels are saved as
    // their own editor saves them: as copied, and after a text editor gave the text
    // CR LF line ends or added a comment and blank lines.
    void pasteIntoAnotherConfiguration_data()
    {
        // The value picks the change made to the clipboard text below; the empty one matches
        // neither branch, so the text goes back as it was copied.
        QTest::addColumn<QString>("edit");
        QTest::newRow("as copied") << "";
        QTest::newRow("CR LF line ends") << "crlf";
        QTest::newRow("comment and blank lines") << "comment";
    }

    void pasteIntoAnotherConfiguration()
    {
        QFETCH(QString, edit);
        QByteArray original;
        {
            // The source editor lives only in this block and is gone before the target starts, so
            // the paste can draw on nothing but the clipboard. The file is read after a save, so
            // that both sides of the final comparison are files written by the editor.
            Editor source(QStringLiteral("GuiEdit.Ini"));
            QVERIFY(source.startShown());
            selectAllAndCopy(source);
            source.press(Qt::Key_S, Qt::ControlModifier);
            original = TestSupport::readFile(source.configFile());
        }
        // Copied text ends its lines with a bare LF, so each one can be turned into CR LF without
        // doubling a CR. In the comment case "\n[" matches every section but the first, which has
        // no line before it; that one gets its blank line from the text put in front.
        QString text = clipboard();
        if (edit == "crlf")
            text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        else if (edit == "comment")
            text = QStringLiteral(";channels of the plant\n\n")
                   + text.replace(QStringLiteral("\n["), QStringLiteral("\n\n["));
        QGuiApplication::clipboard()->setText(text);

        // Braces are needed here: with round brackets the line would declare a function. The
        // configuration is written between construction and startShown(), so that it is there when
        // the editor loads its file.
        Editor target{QString()};
        TestSupport::writeFile(target.configFile(), EmptyConfiguration);
        QVERIFY(target.startShown());
        // Pasted channels go in below the selected row. From the empty row 0 the four of them
        // become rows 1 to 4, and they are selected in place of it.
        target.clickRow(0);
        target.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(target.rows(), (QStringList{"", "Channel1", "Line", "Radio", "Net"}));
        QCOMPARE(target.selectedRows(), (QList<int>{1, 2, 3, 4}));
        target.press(Qt::Key_S, Qt::ControlModifier);
        // Asked after the save, so it covers both steps: neither the paste nor the save may open a
        // box.
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QCOMPARE(TestSupport::readFile(target.configFile()), original);
    }

    // Radio is copied and pasted in the same editor, so its name is bound to be in use. Yes
    // accepts the name offered, and the copy goes in below row 3, ahead of Net.
    void pastedNameInUseIsQuestioned()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(3);
        editor.press(Qt::Key_C, Qt::ControlModifier);
        TestSupport::queueAnswers({"Yes"});
        editor.press(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{"The Communication Channel Radio already exists. "
                                                   "Do you wish to use the name Radio1 instead?"});
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Radio", "Radio1", "Net"}));
        QCOMPARE(editor.selectedRows(), QList<int>{4});
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), QStringLiteral("Radio1"));
        // The expected record is made from the one in row 3, with only its name and origin
        // changed. Any other difference the comparison finds was caused on the way through the
        // clipboard.
        ObjectRecord copy = editor.framework().objects()[3];
        copy[ObjectRecord::Name] = QStringLiteral("Radio1");
        copy.origin = 0;   // a new channel: it was not read from the file
        QCOMPARE(editor.framework().objects()[4], copy);
    }

    // A channel refused during Paste, Paste Special or Duplicate is named in its
    // message; the others are pasted.
    void refusedChannelIsNamed_data()
    {
        // In each row one channel has port 70000, above the limit of 65535. The message uses the
        // name the new channel would have had: Far when pasted as it is, Far2 as typed for Paste
        // Special, Far1 as Duplicate would number it.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("texts");   // names asked by Paste Special
        QTest::addColumn<QString>("refused");   // the name the message begins with
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("Paste") << "MenuPaste" << QStringList{} << "Far" << QStringList{"", "Net", "Good"};
        QTest::newRow("Paste Special") << "MenuPasteSpecial" << QStringList{"Good2", "Far2"} << "Far2"
                                       << QStringList{"", "Net", "Good2"};
        QTest::newRow("Duplicate") << "MenuDuplicate" << QStringList{} << "Far1"
                                   << QStringList{"", "Net", "Far"};
    }
    void refusedChannelIsNamed()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, texts);
        QFETCH(QString, refused);
        QFETCH(QStringList, rows);
        Editor editor{QString()};
        QByteArray file =
            "[VEZuzi]\r\nAutoCheck=4\r\n[Device]\r\nName=Net\r\nType=*TCP/IP\r\nHost=10.0.0.1\r\n";
        // Duplicate works on the selected channel, so here the bad port has to be in the file.
        // Loading accepts it; only the copy is refused, and Far itself stays in the list.
        if (command == "MenuDuplicate")
            file += "[Device]\r\nName=Far\r\nType=*TCP/IP\r\nHost=10.0.0.2\r\nPort=70000\r\n";
        TestSupport::writeFile(editor.configFile(), file);
        // Good comes first and is valid, so it is already pasted when Far is refused. Attribute2
        // is the clipboard's key for the port.
        QGuiApplication::clipboard()->setText(
            "[Communication Device]\nName=Good\nType=*TCP/IP\nAttribute1=10.0.0.3\n"
            "[Communication Device]\nName=Far\nType=*TCP/IP\nAttribute1=10.0.0.4\nAttribute2=70000\n");
        QVERIFY(editor.startShown());
        editor.clickRow(command == "MenuDuplicate" ? 2 : 1);
        // One name for each channel in the clipboard, in the order the boxes ask for them; Paste
        // and Duplicate ask for none.
        for (const QString &text : texts)
            MessageSeam::queueText(text);
        MessageSeam::queueAnswer(MessageButton::Ok);
        editor->control<QAction>(qPrintable(command))->trigger();
        // Paste Special's name boxes are recorded here too, so only the last message is the
        // refusal.
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.last(), refused
                                   + ": The 'Port' must be a numerical value between 1 and 65535 "
                                     "(a IP port number).");
        QCOMPARE(editor.rows(), rows);
    }

    // Text that names the attributes as the file does pastes their values.
    void pasteTakesTheFilesKeys()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QGuiApplication::clipboard()->setText(
            "[Communication Device]\nName=Remote\nType=*TCP/IP\nHost=10.2.0.9\nPort=4001\n");
        QVERIFY(editor.startShown());
        editor.clickRow(4);
        editor.press(Qt::Key_V, Qt::ControlModifier);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QCOMPARE(editor.savedChannel("Remote"), (QStringList{"Type=*TCP/IP", "Host=10.2.0.9", "Port=4001"}));
    }

    // Parameters that are neither the clipboard's keys nor the file's keys of the
    // channel's type are not dropped without a word: the paste asks first, and
    // Cancel pastes nothing.
    void pasteAsksBeforeLeavingParametersOut_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK pastes the rest") << true;
        QTest::newRow("Cancel pastes nothing") << false;
    }
    void pasteAsksBeforeLeavingParametersOut()
    {
        // Host is a key of the type and Speed is not, so the question lists "Remote: Speed" and
        // leaves Other out. A single answer is queued, as the paste asks once for the whole text.
        QFETCH(bool, ok);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QGuiApplication::clipboard()->setText(
            "[Communication Device]\nName=Remote\nType=*TCP/IP\nHost=10.2.0.9\nSpeed=fast\n"
            "[Communication Device]\nName=Other\nType=*TCP/IP\nHost=10.2.0.8\n");
        QVERIFY(editor.startShown());
        const QStringList before = editor.rows();
        editor.clickRow(4);
        MessageSeam::queueAnswer(ok ? MessageButton::Ok : MessageButton::Cancel);
        editor.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"These parameters of the pasted text are not known and would be left out:\r\n"
                             "Remote: Speed\r\nPress OK to paste the rest, or Cancel to paste nothing."});
        // Cancel holds back Other as well, although nothing in it was unknown.
        if (!ok) {
            QCOMPARE(editor.rows(), before);
            return;
        }
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.savedChannel("Remote"), (QStringList{"Type=*TCP/IP", "Host=10.2.0.9"}));
        QCOMPARE(editor.savedChannel("Other"), (QStringList{"Type=*TCP/IP", "Host=10.2.0.8"}));
    }

    // The channels are asked for one by one, and each is pasted before the next question. Boiler2
    // is therefore in the list, below the last selected row, when the second box is cancelled.
    void pasteSpecialCancelledOnTheSecondKeepsTheFirst()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        selectRows(editor, {1, 2});
        editor.press(Qt::Key_C, Qt::ControlModifier);
        MessageSeam::queueText(QStringLiteral("Boiler2"));
        // The null text scripts the second box as cancelled.
        MessageSeam::queueText(QString());
        editor->control<QAction>("MenuPasteSpecial")->trigger();
        QCOMPARE(MessageSeam::shown(),
                 (QStringList{"Enter a new Communication Channel name.\r\n\r\n(Original name: Plant Room)",
                              "Enter a new Communication Channel name.\r\n\r\n(Original name: Modem Line)"}));
        QCOMPARE(editor.rows(), (QStringList{"", "* Plant Room", "Modem Line", "Boiler2", "TCP/IP"}));
        QCOMPARE(editor.selectedRows(), QList<int>{3});
    }

    // A number at the end of a name is counted up and a name without one gets a 1: Channel1 gives
    // Channel2, Line gives Line1. The copies go in as a block below the last selected row, in the
    // order of their originals.
    void duplicateGivesFreeNamesWithoutQuestions()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        selectRows(editor, {1, 2, 3});
        editor.press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QCOMPARE(editor.rows(),
                 (QStringList{"", "* Channel1", "Line", "Radio", "Channel2", "Line1", "Radio1", "Net"}));
        QCOMPARE(editor.selectedRows(), (QList<int>{4, 5, 6}));
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.savedNames(),
                 (QStringList{"Channel1", "Line", "Radio", "Channel2", "Line1", "Radio1", "Net"}));
        // savedChannel() leaves out the name line, so a copy and its original must read the same.
        QCOMPARE(editor.savedChannel("Radio1"), editor.savedChannel("Radio"));
    }

    // The channel tool refuses clipboard data of another kind; what came before stays.
    void sectionOfAnotherKindIsRefused()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        editor.clickRow(0);
        // Spare has no Type line and is pasted all the same. Sections are taken in order, so the
        // refusal of Route comes after Spare is in the list.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("[Communication Device]\nName=Spare\n[Route]\nName=Other\n"));
        TestSupport::queueAnswers({"Ok"});
        editor.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{NotPasted});
        QCOMPARE(editor.rows(), (QStringList{"", "Spare", "* Plant Room", "Modem Line", "TCP/IP"}));
    }

    // Read-only: Copy still copies; Cut, Paste, Delete and Duplicate do nothing.
    void readOnlyCopiesOnly()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        // Read-only is switched on before the row is selected, so everything that follows, the
        // copy included, runs in that mode.
        editor.press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(editor.framework().document().isReadOnly());
        editor.clickRow(2);
        QGuiApplication::clipboard()->clear();
        editor.press(Qt::Key_Insert, Qt::ControlModifier);
        // The clipboard now holds a channel whose name is in use. If one of the paste keys below
        // still worked, it would open the name question or change the rows, and the checks after
        // the loop would show it.
        QVERIFY(clipboard().startsWith(QStringLiteral("[Communication Device]\nName=Modem Line\n")));
        const QStringList rows = editor.rows();
        for (const QKeyCombination key :
             {QKeyCombination(Qt::Key_Delete), QKeyCombination(Qt::ControlModifier, Qt::Key_X),
              QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete),
              QKeyCombination(Qt::ControlModifier, Qt::Key_V),
              QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert),
              QKeyCombination(Qt::ControlModifier, Qt::Key_L)})
            editor.press(key.key(), key.keyboardModifiers());
        editor->control<QAction>("MenuPasteSpecial")->trigger();
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QCOMPARE(editor.rows(), rows);
        QVERIFY(!editor.framework().document().isModified());
    }
};

// The test class is declared in a source file, so the moc output for its Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(TestClipboardGui)
#include "tst_clipboard.moc"
