// The message wrappers' answers per button code, the prompt, and the test seam.
#include "FocusHelpers.h"
#include "MessageBoxes.h"
#include "MessageSeam.h"
#include "TextPrompt.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void booleanWrappers_data()
    {
        QTest::addColumn<QString>("wrapper");
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<bool>("expected");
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
        MessageSeam::queueAnswer(answer);
        bool result = false;
        if (wrapper == "OkCancel")
            result = MsgOkCancelDefCancel("Accept it ?");
        else if (wrapper == "RetryCancel")
            result = MsgRetryCancel("Accept it ?");
        else
            result = MsgYesNo("Accept it ?");
        QCOMPARE(result, expected);
        QCOMPARE(MessageSeam::shown(), QStringList{"Accept it ?"});
    }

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
        MessageSeam::queueAnswer(MessageButton::Ok);
        MessageSeam::queueAnswer(MessageButton::Ok);
        MsgNotice("first");
        MsgNotice("second");
        QCOMPARE(MessageSeam::shown(), (QStringList{"first", "second"}));
    }

    void promptGivesTheQueuedTextOrEmptyOnCancel()
    {
        MessageSeam::queueText("Spare");
        MessageSeam::queueText(QString());
        QCOMPARE(PromptText("Enter the text to find .", "Find", "old"), QString("Spare"));
        QCOMPARE(PromptText("Enter the text to find .", "Find", "old"), QString());
        QCOMPARE(MessageSeam::shown().size(), 2);
    }

    // A box nobody expected reports its text and answers cautiously, at once.
    void unexpectedBoxIsReportedAndAnsweredCautiously()
    {
        QStringList reported;
        MessageSeam::setUnexpectedHandler([&](const QString &text) { reported << text; });
        const bool yes = MsgYesNo("Do you wish to delete the selected Communication Channel(s) ?");
        const MessageButton answer = MsgYesNoCancel("Keep it ?");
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
        MessageSeam::queueDialog([box](QDialog &) {
            box->setChecked(true);
            return int(QDialog::Accepted);
        });
        QCOMPARE(MessageSeam::execDialog(dialog), int(QDialog::Accepted));
        QVERIFY(box->isChecked());
        QCOMPARE(MessageSeam::shown(), QStringList{"Options"});
    }

    void hasSelTextByControlKind()
    {
        QLineEdit edit;
        QListWidget list;
        QPushButton button;
        QVERIFY(HasSelText(&edit));
        QVERIFY(!HasSelText(&list));
        QVERIFY(!HasSelText(&button));
        QVERIFY(!HasSelText(nullptr));
    }

    void focusSelectAllOnADisabledFieldStillSelects()
    {
        QWidget window;
        auto other = new QLineEdit(&window);
        auto field = new QLineEdit("19200", &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        other->setFocus();
        field->setEnabled(false);
        FocusSelectAll(field);
        QVERIFY(other->hasFocus());
        QCOMPARE(field->selectedText(), QString("19200"));

        field->setEnabled(true);
        FocusSelectAll(field);
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), QString("19200"));
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
