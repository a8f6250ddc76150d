// Nothing lost through the real window: saves that follow each other, a value of
// a megabyte, a file that cannot be opened, and the settings written at the end
// on a full disk.
#include "GuiEditor.h"

#include "MessageSeam.h"
#include "ObjectRecord.h"
#include "PaneFieldText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using Gui::Editor;

namespace {

const int Ok = 1;

// A configuration with one channel whose description, and one whose host, is a
// megabyte long.
QByteArray withLongValues(const QString &description, const QString &host)
{
    return "[VEZuzi]\r\nDefault=Long\r\nAutoCheck=4\r\n[Device]\r\nName=Long\r\nType=*WinPort\r\nDescription="
           + description.toLatin1()
           + "\r\nPort=Com2\r\n[Device]\r\nName=Short\r\nType=*WinPort\r\n[Device]\r\nName=Far\r\nType=*TCP/"
             "IP\r\n"
             "Host="
           + host.toLatin1() + "\r\n";
}

}   // namespace

class TestFileSafety : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // Two Ctrl+S pressed one after the other: the second waits for the first, and
    // takes the file written by the first for its own.
    void secondSaveDoesNotRunInsideTheFirst()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(2);
        editor.typeInto(editor->CtrlAttrDescription, "!");
        editor.press(Qt::Key_Return);
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        for (int press = 0; press < 2; ++press) {
            QCoreApplication::postEvent(target,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier));
            QCoreApplication::postEvent(target,
                                        new QKeyEvent(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!editor.framework().document().isModified(), 10000);
        QCoreApplication::processEvents();
        QVERIFY(MessageSeam::shown().isEmpty());
        QCOMPARE(editor.savedChannel("Line").value(1), QString("Description=Dial-up line!"));
    }

    // A megabyte in a description or an attribute is shown in part, read-only,
    // and kept whole: a change elsewhere and a save write it unchanged.
    void aMegabyteValueIsKeptWhole()
    {
        const QString description = QString(1 << 20, 'd');
        const QString host = QString(1 << 20, 'h');
        Editor editor{QString()};
        QVERIFY(TestSupport::writeFile(editor.configFile(), withLongValues(description, host)));
        QVERIFY(editor.startShown());

        editor.clickRow(1);
        QPlainTextEdit *field = editor->CtrlAttrDescription;
        QVERIFY(field->toPlainText().size() < LongValueShown + 100);
        QVERIFY(field->toPlainText().startsWith(description.left(LongValueShown)));
        QVERIFY(field->isReadOnly());
        QCOMPARE(fieldText(field), description);

        // A change of the port (grid row 1) is stored with the description whole.
        editor.typeInto(editor->CtrlAttrSpread->valueCell(1), "7", 1);
        editor.press(Qt::Key_Return);
        QCOMPARE(editor.framework().objects[1][ObjectRecord::Description], description);
        QCOMPARE(editor.framework().objects[1].attribute(1), QString("Com7"));

        editor.clickRow(3);
        QCOMPARE(fieldText(editor->CtrlAttrSpread->valueCell(1)), host);
        editor.clickRow(2);
        QVERIFY(!field->isReadOnly());
        QVERIFY(field->toPlainText().isEmpty());

        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(MessageSeam::shown().isEmpty());
        QCOMPARE(editor.savedChannel("Long"),
                 (QStringList{"Type=*WinPort", "Description=" + description, "Port=Com7"}));
        QCOMPARE(editor.savedChannel("Far"), (QStringList{"Type=*TCP/IP", "Host=" + host}));
    }

    // A file that cannot be opened is named with the reason; the window opens
    // without a document.
    void aFileThatCannotBeOpenedIsNamed()
    {
        Editor editor{QString()};
        QVERIFY(QDir().mkpath(editor.configFile()));
        MessageSeam::queueAnswer(Ok);
        editor.start();
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"Can not open the file " + editor.configFile() + ": Is a directory"});
        QCOMPARE(editor->windowTitle(), Gui::Title + " - (untitled)");
    }

    // The settings written when the window closes, on a full disk: a notice, and
    // the settings file as it was, with the other tools' sections.
    void settingsAtTheEndOnAFullDisk()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        const QString settings = editor.folders.win() + "/TAVsys.Ini";
        QVERIFY(TestSupport::writeFile(settings, "[Other Tool]\r\nKey=" + QByteArray(2000, 'k') + "\r\n"));
        QVERIFY(editor.startShown());
        const QByteArray before = TestSupport::readFile(settings);
        QVERIFY(before.startsWith("[Other Tool]"));
        MessageSeam::queueAnswer(Ok);
        {
            TestSupport::FileSizeLimit limit(3000);
            editor->close();
        }
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + settings + " could not be saved: File too large"});
        QCOMPARE(TestSupport::readFile(settings), before);
    }
};

QTEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
