// Characters the configuration file cannot hold: a channel applied to a
// Windows-1252 file with such characters asks first, naming them; OK stores the
// text and the file holds "?" in their place, Cancel goes back to the field with
// its text selected. A UTF-8 file holds every character and asks nothing, but for
// the bytes it holds that are not UTF-8, which it keeps where no change touches
// them. Pasted channels are asked about in the same words, once per paste;
// control characters are refused, typed or pasted.
#include "GuiEditor.h"

#include "attributegrid/AttributeGrid.h"
#include "desktop/messages/MessageSeam.h"
#include "model/ObjectRecord.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Gui::Editor;

namespace {

// Rows of GuiEdit.Ini.
constexpr int Channel1 = 1;
constexpr int Net = 4;

// Typed as a user types it, also characters that no key of the test's keyboard has.
void typeText(const QString &text)
{
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, text, Qt::NoModifier);
}

const QString OhmAndMiddle = QStringLiteral("The description contains characters that the configuration "
                                            "file can not hold: Ω (U+03A9), 中 (U+4E2D). They will be "
                                            "saved as \"?\".");
const QString NulRefused = QStringLiteral("The description contains control characters, which the "
                                          "configuration file can not hold: U+0000. Remove them first.");

QString pastedChannel(const QString &name, const QString &description)
{
    return QStringLiteral("[Communication Device]\nName=") + name + QStringLiteral("\nType=*WinPort\n")
           + QStringLiteral("Description=") + description + QStringLiteral("\n");
}

}   // namespace

class TestUnsavedCharacters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void charactersTheFileCannotHoldAreAskedAbout_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Windows-1252, OK") << false << "Ok";
        QTest::newRow("Windows-1252, Cancel") << false << "Cancel";
        QTest::newRow("UTF-8: nothing to ask") << true << "";
    }
    void charactersTheFileCannotHoldAreAskedAbout()
    {
        QFETCH(bool, utf8);
        QFETCH(QString, answer);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        if (utf8) {
            const QByteArray text = TestSupport::readFile(editor.configFile());
            QVERIFY(TestSupport::writeFile(editor.configFile(), "\xEF\xBB\xBF" + text));
        }
        QVERIFY(editor.startShown());
        editor.clickRow(Channel1);
        // The degree sign is in the code page; the ohm sign is not.
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), " ");
        typeText(QStringLiteral("Ω"));
        QTest::keyClicks(QApplication::focusWidget(), " 20 ");
        typeText(QStringLiteral("°C"));
        const QString typed = QStringLiteral("Boiler house Ω 20 °C");
        QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText(), typed);

        if (!answer.isEmpty())
            TestSupport::queueAnswers({answer});
        editor.press(Qt::Key_Return);
        const QStringList asked{
            QStringLiteral("The description contains characters that the configuration file "
                           "can not hold: Ω (U+03A9). They will be saved as \"?\".")};
        QCOMPARE(MessageSeam::shown(), utf8 ? QStringList() : asked);
        const QString stored = editor.framework().objects()[Channel1][ObjectRecord::Description];
        if (answer == QLatin1String("Cancel")) {
            QCOMPARE(stored, QString("Boiler house"));
            QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QString("Change"));
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(editor->control<QPlainTextEdit>("CtrlAttrDescription")));
            QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrDescription")->textCursor().selectedText(),
                     typed);
            return;
        }
        QCOMPARE(stored, typed);

        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor.framework().document().isModified());
        const QByteArray file = TestSupport::readFile(editor.configFile());
        const QByteArray line = utf8 ? "Description=" + typed.toUtf8()
                                     : QByteArray("Description=Boiler house ? 20 \xB0"
                                                  "C");
        QVERIFY2(file.contains(line + "\r\n"), file.constData());
    }

    // An attribute value: named by its title; Cancel selects it in its cell again.
    // A character beyond the Basic Multilingual Plane is named as one.
    void anAttributeIsNamedByItsTitle()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(Net);
        AttributeGrid *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        QLineEdit *host = AttributeGrid::cellEditor(grid->valueCell(1));
        QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(4, host->height() / 2));
        typeText(QStringLiteral("Ω😀"));
        QCOMPARE(host->text(), QString("Ω😀"));
        TestSupport::queueAnswers({"Cancel"});
        editor.press(Qt::Key_Return);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{
                     "The 'Host (IP address)' contains characters that the configuration file can not "
                     "hold: Ω (U+03A9), 😀 (U+1F600). They will be saved as \"?\"."});
        QCOMPARE(editor.framework().objects()[Net].attribute(1), QString("10.0.0.1"));
        QTRY_VERIFY(grid->valueCell(1)->hasFocus());
        QCOMPARE(host->selectedText(), QString("Ω😀"));
    }

    // Several channels changed at once: the text is asked about once.
    void aSelectionIsAskedOnce()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        editor.clickRow(2, Qt::ControlModifier);
        editor.clickRow(3, Qt::ControlModifier);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QString(),
                        3);   // over the mixed marker
        typeText(QStringLiteral("Ω"));
        TestSupport::queueAnswers({"Ok"});
        editor.press(Qt::Key_Return);
        QCOMPARE(MessageSeam::shown().size(), 1);
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(editor.framework().objects()[row][ObjectRecord::Description], QString("Ω"));
    }

    // Two pasted channels with the same text: one question for the paste, in the
    // words of a typed value's. Cancel pastes nothing; OK pastes both, and the
    // save writes "?" for each character.
    void pastedCharactersAreAskedAboutOnce_data()
    {
        QTest::addColumn<bool>("special");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Paste, OK") << false << "Ok";
        QTest::newRow("Paste, Cancel") << false << "Cancel";
        QTest::newRow("Paste Special, OK") << true << "Ok";
        QTest::newRow("Paste Special, Cancel") << true << "Cancel";
    }
    void pastedCharactersAreAskedAboutOnce()
    {
        QFETCH(bool, special);
        QFETCH(QString, answer);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QStringList rows = editor.rows();
        editor.clickRow(0);
        const QString text = QStringLiteral("Pump Ω 中");
        QGuiApplication::clipboard()->setText(pastedChannel("Pump", text) + pastedChannel("Fan", text));
        QStringList answers{answer};
        if (special && answer == QLatin1String("Ok"))
            answers << QStringLiteral("text:Pump2") << QStringLiteral("text:Fan2");
        TestSupport::queueAnswers(answers);
        if (special)
            editor->control<QAction>("MenuPasteSpecial")->trigger();
        else
            editor.press(Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(MessageSeam::shown().value(0), OhmAndMiddle);
        QCOMPARE(MessageSeam::shown().size(), special && answer == QLatin1String("Ok") ? 3 : 1);
        if (answer == QLatin1String("Cancel")) {
            QCOMPARE(editor.rows(), rows);
            QVERIFY(!editor.framework().document().isModified());
            return;
        }
        const QStringList names = special ? QStringList{"Pump2", "Fan2"} : QStringList{"Pump", "Fan"};
        QCOMPARE(editor.rows().size(), rows.size() + 2);
        for (const QString &name : names)
            QVERIFY(editor.rows().contains(name));
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor.framework().document().isModified());
        for (const QString &name : names)
            QVERIFY(editor.savedChannel(name).contains(QStringLiteral("Description=Pump ? ?")));
    }

    // A NUL pasted with a channel refuses the whole paste, as a NUL pasted into the
    // description field and applied is refused: with the same message, and
    // nothing reaches the file.
    void controlCharactersAreRefused_data()
    {
        QTest::addColumn<bool>("asChannel");
        QTest::newRow("pasted channel") << true;
        QTest::newRow("pasted into the field and applied") << false;
    }
    void controlCharactersAreRefused()
    {
        QFETCH(bool, asChannel);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QStringList rows = editor.rows();
        const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        TestSupport::queueAnswers({"Ok"});
        if (asChannel) {
            editor.clickRow(0);
            QGuiApplication::clipboard()->setText(pastedChannel("Pump", "ok") + pastedChannel("Fan", text));
            editor.press(Qt::Key_V, Qt::ControlModifier);
        } else {
            editor.clickRow(Channel1);
            editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QString(), 12);
            QGuiApplication::clipboard()->setText(text);
            editor.press(Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText(), text);
            editor.press(Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(editor->control<QPlainTextEdit>("CtrlAttrDescription")));
        }
        // A pasted channel's message names it.
        QCOMPARE(MessageSeam::shown(), QStringList{(asChannel ? "Fan: " : "") + NulRefused});
        QCOMPARE(editor.rows(), rows);
        QCOMPARE(editor.framework().objects()[Channel1][ObjectRecord::Description], QString("Boiler house"));
        if (asChannel) {
            QVERIFY(!editor.framework().document().isModified());
            editor.press(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!TestSupport::readFile(editor.configFile()).contains('\0'));
        }
    }

    // A UTF-8 file that holds bytes that are not UTF-8 (Odd-latin1inutf8.Ini: a
    // Latin-1 "ü" in its first line, a comment, a Latin-1 "é" in Boiler's
    // description, a lone 0x80 in Pump's): a save keeps
    // them where the change does not touch them, in the channel changed too; a
    // change of the value that holds one asks, and OK stores "?" for it. Undo
    // gives the bytes back.
    void bytesThatAreNotUtf8_data()
    {
        QTest::addColumn<bool>("description");   // the change is to the description; else to the host
        QTest::addColumn<QString>("answer");   // empty: nothing is asked
        QTest::addColumn<QByteArray>("written");   // Boiler's lines as saved
        QTest::newRow("another value of the channel")
            << false << "" << QByteArray("Description=K\xE9ller\r\nHost=10.0.0.19\r\n");
        QTest::newRow("the value that holds one, OK")
            << true << "Ok" << QByteArray("Description=K?ller 2\r\nHost=10.0.0.1\r\n");
        QTest::newRow("the value that holds one, Cancel") << true << "Cancel" << QByteArray();
    }
    void bytesThatAreNotUtf8()
    {
        QFETCH(bool, description);
        QFETCH(QString, answer);
        QFETCH(QByteArray, written);
        Editor editor(QStringLiteral("Odd-latin1inutf8.Ini"));
        const QByteArray original = TestSupport::readFile(editor.configFile());
        const QByteArray boiler = "Description=K\xE9ller\r\nHost=10.0.0.1\r\n";
        QVERIFY(original.contains(boiler));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        if (description) {
            editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QStringLiteral(" 2"));
        } else {
            AttributeGrid *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
            QLineEdit *host = AttributeGrid::cellEditor(grid->valueCell(1));
            QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(host->width() - 4, host->height() / 2));
            QTest::keyClick(host, Qt::Key_End);
            QTest::keyClicks(host, QStringLiteral("9"));
        }
        if (!answer.isEmpty())
            TestSupport::queueAnswers({answer});
        editor.press(Qt::Key_Return);
        QCOMPARE(MessageSeam::shown(),
                 answer.isEmpty() ? QStringList()
                                  : QStringList{"The description contains characters that the configuration "
                                                "file can not hold: byte E9 (not UTF-8). They will be saved "
                                                "as \"?\"."});
        if (answer == QLatin1String("Cancel")) {
            QVERIFY(!editor.framework().document().isModified());
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(editor->control<QPlainTextEdit>("CtrlAttrDescription")));
            return;
        }
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor.framework().document().isModified());
        QByteArray expected = original;
        expected.replace(boiler, written);
        QCOMPARE(TestSupport::readFile(editor.configFile()), expected);

        editor->control<QAction>("MenuUndo")->trigger();
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(TestSupport::readFile(editor.configFile()), original);
    }

    // Boiler copied and pasted in the same file: the pasted channel is the user's
    // own change, asked about with the paste, and OK stores "?" for the byte;
    // Duplicate, which asks nothing, copies the byte as the file holds it.
    void pastedBytesThatAreNotUtf8_data()
    {
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QByteArray>("description");   // of the channel added
        QTest::newRow("paste") << false << QStringList{"Ok", "Yes"} << QByteArray("Description=K?ller\r\n");
        QTest::newRow("duplicate") << true << QStringList{} << QByteArray("Description=K\xE9ller\r\n");
    }
    void pastedBytesThatAreNotUtf8()
    {
        QFETCH(bool, duplicate);
        QFETCH(QStringList, answers);
        QFETCH(QByteArray, description);
        Editor editor(QStringLiteral("Odd-latin1inutf8.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        if (!answers.isEmpty())
            TestSupport::queueAnswers(answers);
        if (duplicate) {
            editor.press(Qt::Key_L, Qt::ControlModifier);
        } else {
            editor.press(Qt::Key_C, Qt::ControlModifier);
            editor.clickRow(0);
            editor.press(Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(MessageSeam::shown().value(0),
                 duplicate ? QString()
                           : QStringLiteral("The description contains characters that the configuration "
                                            "file can not hold: byte E9 (not UTF-8). They will be saved "
                                            "as \"?\"."));
        QCOMPARE(editor.framework().objects().count, 3);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        const QByteArray file = TestSupport::readFile(editor.configFile());
        QCOMPARE(file.count("Description=K\xE9ller\r\n"), duplicate ? 2 : 1);
        QCOMPARE(file.count(description), duplicate ? 2 : 1);
        QVERIFY(file.contains("Description=Stray \x80 byte\r\n"));
    }
};

QTEST_MAIN(TestUnsavedCharacters)
#include "tst_unsavedcharacters.moc"
