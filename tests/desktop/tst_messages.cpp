// The message wrappers' answers per button code, the prompt, and the test seam.
#include "desktop/FocusHelpers.h"
#include "desktop/Twips.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "desktop/messages/TextPrompt.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `show`, which opens a modal box, with the message script off; `look` sees
// the box while it is open, which is then closed.
void modalShown(const std::function<void()> &show, const std::function<void(QWidget *)> &look)
{
    // The message script must be off before `show` runs, since a scripted call is answered without
    // a box and the poll would then have nothing to look at.
    MessageSeam::setScripted(false);
    QTimer poll;
    poll.setInterval(10);
    // `show` blocks in the modal box's own event loop, and this timer fires inside that loop. That
    // is how the test reaches a box while the call that opened it has not yet returned.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A tick can come before the box is on screen. Returning here leaves the timer running, so
        // the next try follows 10 ms later.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before `look`, so that a `look` which lets events run is not entered a second
        // time for the same box.
        poll.stop();
        look(dialog);
        // Ends the box's event loop, which lets the blocked `show()` below return.
        dialog->done(0);
    });
    poll.start();
    show();
    // Scripting goes back on for the cases that follow, because initTestCase turns it on just once
    // for the whole run.
    TestSupport::scriptMessages();
}

}   // namespace

// Most cases queue an answer in MessageSeam, call a wrapper, and compare its result and the
// recorded texts. `init` empties the seam before each case and `cleanup` demands that no queued
// answer is left, so a case has to queue exactly as many answers as it opens boxes. The icon and
// width cases go through `modalShown` instead and read a real box.
class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // An answer still waiting here means a wrapper asked less often than the case expected, and
    // that fails the case even if its own checks passed.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void booleanWrappers_data()
    {
        QTest::addColumn<QString>("wrapper");
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<bool>("expected");
        // Each of the three wrappers is crossed with all five codes, which gives 15 rows. Only the
        // wrapper's own accepting button is expected to give true: "OkCancel" with Ok is true,
        // while "OkCancel" with Yes is false, although Yes is an agreeing answer too.
        const QList<MessageButton> answers{MessageButton::Ok, MessageButton::Cancel, MessageButton::Retry,
                                           MessageButton::Yes, MessageButton::No};
        const QList<QPair<QString, MessageButton>> wrappers{{"OkCancel", MessageButton::Ok},
                                                            {"RetryCancel", MessageButton::Retry},
                                                            {"YesNo", MessageButton::Yes}};
        for (const auto &w : wrappers)
            for (MessageButton answer : answers)
                QTest::addRow("%s answer %d", qPrintable(w.first), int(answer))
                    << w.first << answer << (answer == w.second);
    }
    void booleanWrappers()
    {
        QFETCH(QString, wrapper);
        QFETCH(MessageButton, answer);
        QFETCH(bool, expected);
        // Queued before the call, because the scripted wrapper takes its answer from the queue at
        // the moment it would open the box.
        MessageSeam::queueAnswer(answer);
        bool result = false;
        if (wrapper == "OkCancel")
            result = MsgOkCancelDefCancel("Accept it ?");
        else if (wrapper == "RetryCancel")
            result = MsgRetryCancel("Accept it ?");
        else
            result = MsgYesNo("Accept it ?");
        QCOMPARE(result, expected);
        // Comparing the whole list also proves that the question was asked once and not repeated.
        QCOMPARE(MessageSeam::shown(), QStringList{"Accept it ?"});
    }

    // This wrapper returns the button itself and not a bool, so No and Cancel must stay distinct
    // for the caller.
    void yesNoCancelPassesTheCodeOn_data()
    {
        QTest::addColumn<MessageButton>("answer");
        QTest::newRow("yes") << MessageButton::Yes;
        QTest::newRow("no") << MessageButton::No;
        QTest::newRow("cancel") << MessageButton::Cancel;
    }
    void yesNoCancelPassesTheCodeOn()
    {
        QFETCH(MessageButton, answer);
        MessageSeam::queueAnswer(answer);
        QCOMPARE(MsgYesNoCancel("Do you wish to save the current configuration ?"), answer);
    }

    void noticesAreRecordedInOrder()
    {
        // A notice uses up an answer as well, although it returns nothing to the caller, so two
        // notices need two.
        MessageSeam::queueAnswer(MessageButton::Ok);
        MessageSeam::queueAnswer(MessageButton::Ok);
        MsgNotice("first");
        MsgNotice("second");
        QCOMPARE(MessageSeam::shown(), (QStringList{"first", "second"}));
    }

    void promptGivesTheQueuedTextOrEmptyOnCancel()
    {
        MessageSeam::queueText("Spare");
        // A null text stands for Cancel. The prompt must then return an empty string and not its
        // default "old", which the second call below would otherwise give back.
        MessageSeam::queueText(QString());
        QCOMPARE(PromptText("Enter the text to find .", "Find", "old"), QString("Spare"));
        QCOMPARE(PromptText("Enter the text to find .", "Find", "old"), QString());
        QCOMPARE(MessageSeam::shown().size(), 2);
    }

    // A box nobody expected reports its text and answers cautiously, at once.
    void unexpectedBoxIsReportedAndAnsweredCautiously()
    {
        QStringList reported;
        // Nothing is queued in this case, so both calls below reach this handler. It writes to the
        // local list by reference and must not be called once this function has returned.
        MessageSeam::setUnexpectedHandler([&](const QString &text) { reported << text; });
        const bool yes = MsgYesNo("Do you wish to delete the selected Communication Channel(s) ?");
        const MessageButton answer = MsgYesNoCancel("Keep it ?");
        // Script the messages again before the checks: a failing QVERIFY or QCOMPARE returns from
        // the function at once and would skip this call.
        TestSupport::scriptMessages();
        QVERIFY(!yes);
        QCOMPARE(answer, MessageButton::Cancel);
        QCOMPARE(reported.size(), 2);
        QVERIFY(reported.at(0).contains("Do you wish to delete the selected Communication Channel(s) ?"));
    }

    void dialogsRunThroughTheSeam()
    {
        QDialog dialog;
        dialog.setWindowTitle("Options");
        auto box = new QCheckBox(&dialog);
        // The queued function plays the user: it works on the dialog's widgets, and what it
        // returns becomes the result of `execDialog`. The check box is a child of the dialog, so
        // the captured pointer stays valid as long as the dialog lives.
        MessageSeam::queueDialog([box](QDialog &) {
            box->setChecked(true);
            return int(QDialog::Accepted);
        });
        QCOMPARE(MessageSeam::execDialog(dialog), int(QDialog::Accepted));
        QVERIFY(box->isChecked());
        // A dialog is recorded by its window title, in the same list as the message texts.
        QCOMPARE(MessageSeam::shown(), QStringList{"Options"});
    }

    void hasSelTextByControlKind()
    {
        QLineEdit edit;
        QListWidget list;
        QPushButton button;
        // The line edit is empty and has nothing selected, yet the answer is true: the kind of
        // control decides, not its present selection. A null pointer is a permitted argument and
        // gives false.
        QVERIFY(HasSelText(&edit));
        QVERIFY(!HasSelText(&list));
        QVERIFY(!HasSelText(&button));
        QVERIFY(!HasSelText(nullptr));
    }

    // The boxes themselves, not scripted: each shows the standard icon of its
    // kind, read from the box while it is open.
    void boxesShowTheStandardIconOfTheirKind_data()
    {
        QTest::addColumn<QString>("wrapper");
        QTest::addColumn<int>("icon");
        QTest::newRow("notice") << "Notice" << int(QMessageBox::Information);
        QTest::newRow("yes or no") << "YesNo" << int(QMessageBox::Question);
        QTest::newRow("yes, no or cancel") << "YesNoCancel" << int(QMessageBox::Question);
        QTest::newRow("ok or cancel") << "OkCancel" << int(QMessageBox::Warning);
        QTest::newRow("retry or cancel") << "RetryCancel" << int(QMessageBox::Warning);
    }
    void boxesShowTheStandardIconOfTheirKind()
    {
        QFETCH(QString, wrapper);
        QFETCH(int, icon);
        // No QMessageBox icon has the value -1, so the comparison at the end fails if the open
        // dialog was not a QMessageBox.
        int shown = -1;
        // The wrappers' results are dropped here, because the box is closed from outside and the
        // case is about the icon alone.
        const auto show = [&wrapper] {
            if (wrapper == "Notice")
                MsgNotice("Told.");
            else if (wrapper == "YesNo")
                MsgYesNo("Go on ?");
            else if (wrapper == "YesNoCancel")
                MsgYesNoCancel("Save ?");
            else if (wrapper == "OkCancel")
                MsgOkCancelDefCancel("Keep it ?");
            else
                MsgRetryCancel("Again ?");
        };
        modalShown(show, [&shown](QWidget *dialog) {
            if (auto box = qobject_cast<QMessageBox *>(dialog))
                shown = int(box->icon());
        });
        QCOMPARE(shown, icon);
    }

    // The name prompt is wide enough for its title and the title bar's buttons.
    void promptIsWideEnoughForItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("name prompt") << "New Communication Channel name.";
        QTest::newRow("short title") << "Find";
    }
    void promptIsWideEnoughForItsTitle()
    {
        QFETCH(QString, title);
        int width = 0;
        // The width is copied out while the prompt is open, since the dialog belongs to the call
        // and can not be asked afterwards.
        modalShown([&title] { PromptText("Enter a new Communication Channel name.", title, "Spare"); },
                   [&width](QWidget *dialog) { width = dialog->width(); });
        // The title is measured in the application's font made bold, which needs more room than
        // the regular face in most fonts.
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        // Both sides are in pixels. With a title of 210 and a room of 120, the prompt would have
        // to be at least 330 wide.
        QVERIFY2(width >= titleWidth + twipsToPixels(TitleBarRoomTwips),
                 qPrintable(QString("%1 for a title of %2").arg(width).arg(titleWidth)));
        // The room beside the title holds an icon and three title bar buttons.
        QVERIFY(twipsToPixels(TitleBarRoomTwips) >= 120);
    }

    void focusSelectAllOnADisabledFieldStillSelects()
    {
        QWidget window;
        auto other = new QLineEdit(&window);
        auto field = new QLineEdit("19200", &window);
        // The window has to be on screen before focus can be checked, as `hasFocus` is false for
        // widgets in a window that is not active.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus is put on the other field first, so that the check after the call shows whether
        // the disabled field took it away.
        other->setFocus();
        field->setEnabled(false);
        FocusSelectAll(field);
        QVERIFY(other->hasFocus());
        QCOMPARE(field->selectedText(), QString("19200"));

        field->setEnabled(true);
        FocusSelectAll(field);
        // Focus may arrive only after further events have been handled, so this check is repeated
        // for a while instead of being made once.
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), QString("19200"));
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
