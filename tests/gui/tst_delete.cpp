// Delete and Cut on the real window: channels removed by the Del key with the
// question, the default channel's setting, and the two commands inside a text
// field, where they act on its text only.
#include "GuiEditor.h"

#include "desktop/messages/MessageSeam.h"
#include "framework/editing/EditMode.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

using Gui::Editor;

namespace {

const QString DeleteQuestion =
    QStringLiteral("Do you wish to delete the selected Communication Channel(s) ?");

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Takes the first line that starts with "Default=", whatever section it stands in, and skips those
// 8 characters: "Default=Modem Line" gives "Modem Line". It reads the file, so the editor must
// have saved first. Without such a line the result is a null string, which compares equal to an
// empty one.
QString savedDefault(const Editor &editor)
{
    for (const QString &line : contentOf(editor.configFile()))
        if (line.startsWith(QLatin1String("Default=")))
            return line.mid(8);
    return {};
}

}   // namespace

// Each test drives its own Editor and checks the outcome in the list, the document, the clipboard
// or the saved file. Row 0 of the list is the empty one, channels start at row 1, and "* " marks
// the default channel.
class TestDeleteGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // An answer still queued means that an expected question never came, which fails the test even
    // where the shown messages are not compared.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // Rows 2 and 3, "Line" and "Radio", are selected. With Yes they go and a single row ends up
    // selected; with No both stay in the list and stay selected, hence 2.
    void deleteKeyRemovesSelectedChannels_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        QTest::newRow("Yes") << "Yes" << QStringList{"", "* Channel1", "Net"} << 1;
        QTest::newRow("No") << "No" << QStringList{"", "* Channel1", "Line", "Radio", "Net"} << 2;
    }

    void deleteKeyRemovesSelectedChannels()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        editor.clickRow(3, Qt::ShiftModifier);
        // Queued before the key press, because the question is answered while the press is being
        // handled.
        TestSupport::queueAnswers({answer});
        editor.press(Qt::Key_Delete);
        QCOMPARE(MessageSeam::shown(), QStringList{DeleteQuestion});
        QCOMPARE(editor.rows(), rows);
        QCOMPARE(editor.selectedRows().size(), selected);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(editor->control<ObjectListBox>("CtrlObjList")));
        QCOMPARE(editor.framework().document().isModified(), answer == "Yes");
    }

    // The row at the deleted place is selected and shown afterwards, whether the
    // question was asked or not: the channel that followed, or the new last one.
    void deleteSelectsTheRowAtTheDeletedPlace_data()
    {
        // The channels are Channel1, Line, Radio and Net in rows 1 to 4. Deleting row 4 leaves
        // three, so the selection falls back to row 3, "Radio". Deleting rows 2 and 4 leaves
        // Channel1 and Radio; the topmost deleted place counts, so row 2 is selected, now "Radio".
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<QList<int>>("deleted");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("shown");
        for (const bool prompt : {true, false}) {
            const char *mode = prompt ? "prompt on" : "prompt off";
            QTest::addRow("%s: first", mode) << prompt << QList<int>{1} << 1 << "Line";
            QTest::addRow("%s: middle", mode) << prompt << QList<int>{2} << 2 << "Radio";
            QTest::addRow("%s: last", mode) << prompt << QList<int>{4} << 3 << "Radio";
            QTest::addRow("%s: two apart", mode) << prompt << QList<int>{2, 4} << 2 << "Radio";
        }
    }
    void deleteSelectsTheRowAtTheDeletedPlace()
    {
        QFETCH(bool, prompt);
        QFETCH(QList<int>, deleted);
        QFETCH(int, selected);
        QFETCH(QString, shown);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor->options().optionDelete = prompt;
        editor.clickRow(deleted.first());
        for (int row : deleted.mid(1))
            editor.clickRow(row, Qt::ControlModifier);
        if (prompt)
            TestSupport::queueAnswers({"Yes"});
        editor.press(Qt::Key_Delete);
        QCOMPARE(MessageSeam::shown(), prompt ? QStringList{DeleteQuestion} : QStringList{});
        QCOMPARE(editor.selectedRows(), QList<int>{selected});
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), shown);
    }

    // Deleting the default channel clears the setting: the first channel left
    // becomes the default when the file is written.
    void deletingTheDefaultChannel()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        editor->options().optionDelete = false;
        editor.clickRow(1);
        editor->control<QAction>("MenuDelete")->trigger();
        // No row carries the "* " mark at this point: the new default is chosen only by the save
        // below.
        QCOMPARE(editor.rows(), (QStringList{"", "Modem Line", "TCP/IP"}));
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(savedDefault(editor), QStringLiteral("Modem Line"));
        QCOMPARE(editor.savedNames(), (QStringList{"Modem Line", "TCP/IP"}));
    }

    // The whole channel goes to the clipboard as the text of its section. No answer is queued,
    // since a question would be a failure here.
    void cutRemovesWithoutQuestion()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        editor.clickRow(3);
        editor.press(Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QCOMPARE(clipboard(), QStringLiteral("[Communication Device]\nName=TCP/IP\nType=*TCP/IP\n"
                                             "Description=Standard network channel\n"));
        QCOMPARE(editor.rows(), (QStringList{"", "* Plant Room", "Modem Line"}));
    }

    // In the name field Delete and Cut change its text alone, once, and start a
    // rename; the menu item is usable again afterwards.
    void textOfTheNameField_data()
    {
        // The name is "Plant Room". Selecting 6 characters takes "Plant " with its space and
        // leaves "Room"; selecting 5 leaves " Room". With no selection, Delete and Cut both remove
        // the "P" after the cursor, but Cut also leaves an empty text on the clipboard, so "" and
        // "-" tell the two apart.
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("copied");   // "-": the clipboard is left alone
        const QKeyCombination del(Qt::Key_Delete);
        const QKeyCombination cut(Qt::ControlModifier, Qt::Key_X);
        const QKeyCombination shiftDel(Qt::ShiftModifier, Qt::Key_Delete);
        QTest::newRow("Delete, text selected") << del << 6 << "Room"
                                               << "-";
        QTest::newRow("Delete, nothing selected") << del << 0 << "lant Room"
                                                  << "-";
        QTest::newRow("Cut, text selected") << cut << 6 << "Room"
                                            << "Plant ";
        QTest::newRow("Cut, nothing selected") << cut << 0 << "lant Room"
                                               << "";
        QTest::newRow("Shift+Del, text selected") << shiftDel << 5 << " Room"
                                                  << "Plant";
    }

    void textOfTheNameField()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(int, selectionLength);
        QFETCH(QString, text);
        QFETCH(QString, copied);
        Editor editor;
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        QLineEdit *name = editor->control<QLineEdit>("CtrlAttrName");
        name->setFocus();
        name->setSelection(0, selectionLength);
        // Without a selection the key takes the character after the cursor, so the cursor must
        // stand before the "P" for "lant Room" to come out.
        if (selectionLength == 0)
            name->setCursorPosition(0);
        // A known text, put there just before the key, shows whether the command wrote to the
        // clipboard at all, even if it wrote an empty text.
        QGuiApplication::clipboard()->setText(QStringLiteral("-"));

        editor.press(key.key(), key.keyboardModifiers());

        QCOMPARE(name->text(), text);
        QCOMPARE(clipboard(), copied);
        // The list keeps the old name while the rename is open, and all three channels are still
        // there.
        QCOMPARE(editor.rows(), (QStringList{"", "* Plant Room", "Modem Line", "TCP/IP"}));
        QCOMPARE(editor.framework().editCycle().mode(), EditMode::Rename);
        QVERIFY(editor->control<QAction>("MenuDelete")->isEnabled());
        QCOMPARE(MessageSeam::shown(), QStringList{});
    }

    // Copy and Paste in a field: the selected text, and plain text pasted over the
    // selection; a text that begins with a channel section pastes channels.
    void copyAndPasteInTheDescription()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        QPlainTextEdit *description = editor->control<QPlainTextEdit>("CtrlAttrDescription");
        description->setFocus();
        description->selectAll();
        editor.press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), QStringLiteral("Dial-up line"));

        QGuiApplication::clipboard()->setText(QStringLiteral("Radio link"));
        editor.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(description->toPlainText(), QStringLiteral("Radio link"));
        QCOMPARE(editor.framework().editCycle().mode(), EditMode::Change);

        // The section name in capitals is still recognised, and the pasted channel needs no Type
        // line.
        QGuiApplication::clipboard()->setText(QStringLiteral("[COMMUNICATION DEVICE]\nName=Spare\n"));
        TestSupport::queueAnswers({"Yes"});   // keep the ongoing change
        editor.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(), QStringList{"Do you wish to keep the ongoing Change."});
        // The new channel goes in right after row 2, the one being changed. Index 2 in objects()
        // is that same row, and it holds the new description because the change was kept.
        QCOMPARE(editor.rows(), (QStringList{"", "* Channel1", "Line", "Spare", "Radio", "Net"}));
        QCOMPARE(editor.framework().objects()[2][ObjectRecord::Description], QStringLiteral("Radio link"));
    }
};

QTEST_MAIN(TestDeleteGui)
#include "tst_delete.moc"
