// Find (Ctrl+F) and Find Next (F3) on the real window with the channel layer: what
// the pane shows afterwards, a default that is only shown and not stored, and Find
// while a new channel's name is being typed.
#include "GuiEditor.h"

#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"

#include <QLineEdit>

using Gui::Editor;

namespace {

const QString Prompt = QStringLiteral("Enter the text to find .");

}   // namespace

// Each test, and each data row, builds its own window and queues the replies before the key or
// menu action that opens a box. What was shown is then compared as a whole list, so an extra box
// fails the test as surely as a missing one.
class TestFindChannels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // Runs after each data row too: an answer still queued means that an expected box never
    // opened.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void ctrlFThenF3FindTheOnlyMatchAgain()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        // The case differs on purpose, and the text is not part of the name "Modem Line", so the
        // match must come from another value of that channel.
        MessageSeam::queueText("dial-UP");
        editor.press(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(editor.selectedRows(), QList<int>{2});
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), QStringLiteral("Modem Line"));

        editor.press(Qt::Key_F3);
        QCOMPARE(editor.selectedRows(), QList<int>{2});
        // One prompt for both keys: F3 reuses the text given to Ctrl+F and comes back to row 2.
        QCOMPARE(MessageSeam::shown(), QStringList{Prompt});
    }

    void aDefaultThatIsOnlyShownIsNotFound()
    {
        // "Plant Room" has no bit rate of its own: the grid shows the default 9600.
        Editor editor;
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        MessageSeam::queueText("9600");
        MessageSeam::queueAnswer(MessageButton::Ok);
        editor->control<QAction>("MenuFind")->trigger();
        QCOMPARE(MessageSeam::shown(), (QStringList{Prompt, "Can not find the text '9600 '."}));
        QCOMPARE(editor.selectedRows(), QList<int>{1});
    }

    void findWhileANewNameIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("name");
        // The pattern covers the whole name and ignores case: "m*" takes "Modem Line" but not
        // "Plant Room", which only ends in m.
        QTest::newRow("one match") << "m*" << QList<int>{2} << "Modem Line";
        // With several channels selected the name field shows "..." instead of a name.
        QTest::newRow("two matches") << "*p*" << QList<int>{1, 3} << "...";
        QTest::newRow("no match") << "Zed" << QList<int>{0} << "";
    }
    void findWhileANewNameIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, selected);
        QFETCH(QString, name);
        Editor editor;
        QVERIFY(editor.startShown());
        editor.clickRow(0);
        editor.typeInto(editor->control<QLineEdit>("CtrlAttrName"), typed);
        QCOMPARE(editor.framework().editCycle().mode(), EditMode::Add);

        // Row 0 alone stands for no match, the one case that opens a box; an answer queued for the
        // others would fail cleanup().
        if (selected == QList<int>{0})
            MessageSeam::queueAnswer(MessageButton::Ok);
        editor.press(Qt::Key_F, Qt::ControlModifier);

        QCOMPARE(editor.selectedRows(), selected);
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->text(), name);
        QCOMPARE(editor.framework().editCycle().mode(), EditMode::New);
        // The typed text served as a pattern only: the pending Add is dropped and no fourth
        // channel is stored.
        QCOMPARE(editor.framework().objects().count, 3);
        if (selected == QList<int>{0})
            QCOMPARE(MessageSeam::shown(),
                     QStringList{"No Communication Channel matching '" + typed + "' can be found."});
        else
            QVERIFY(MessageSeam::shown().isEmpty());
    }
};

QTEST_MAIN(TestFindChannels)
#include "tst_findchannels.moc"
