// Characters the configuration file cannot hold: a channel applied to a
// Windows-1252 file with such characters asks first, naming them; OK stores the
// text and the file holds "?" in their place, Cancel goes back to the field with
// its text selected. A UTF-8 file holds every character and asks nothing.
#include "GuiEditor.h"

#include "AttributeGrid.h"
#include "MessageSeam.h"
#include "ObjectRecord.h"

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
        editor.typeInto(editor->CtrlAttrDescription, " ");
        typeText(QStringLiteral("Ω"));
        QTest::keyClicks(QApplication::focusWidget(), " 20 ");
        typeText(QStringLiteral("°C"));
        const QString typed = QStringLiteral("Boiler house Ω 20 °C");
        QCOMPARE(editor->CtrlAttrDescription->toPlainText(), typed);

        if (!answer.isEmpty())
            TestSupport::queueAnswers({answer});
        editor.press(Qt::Key_Return);
        const QStringList asked{
            QStringLiteral("The description contains characters that the configuration file "
                           "can not hold: Ω (U+03A9). They will be saved as \"?\".")};
        QCOMPARE(MessageSeam::shown(), utf8 ? QStringList() : asked);
        const QString stored = editor.framework().objects[Channel1][ObjectRecord::Description];
        if (answer == QLatin1String("Cancel")) {
            QCOMPARE(stored, QString("Boiler house"));
            QCOMPARE(editor->ButtonEnter->text(), QString("Change"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor->CtrlAttrDescription));
            QCOMPARE(editor->CtrlAttrDescription->textCursor().selectedText(), typed);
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
        AttributeGrid *grid = editor->CtrlAttrSpread;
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
        QCOMPARE(editor.framework().objects[Net].attribute(1), QString("10.0.0.1"));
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
        editor.typeInto(editor->CtrlAttrDescription, QString(), 3);   // over the mixed marker
        typeText(QStringLiteral("Ω"));
        TestSupport::queueAnswers({"Ok"});
        editor.press(Qt::Key_Return);
        QCOMPARE(MessageSeam::shown().size(), 1);
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(editor.framework().objects[row][ObjectRecord::Description], QString("Ω"));
    }
};

QTEST_MAIN(TestUnsavedCharacters)
#include "tst_unsavedcharacters.moc"
