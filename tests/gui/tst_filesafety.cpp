// Nothing lost through the real window: saves that follow each other, a value of
// a megabyte, a file that cannot be opened, a file too large to read, the
// settings written at the end on a full disk, settings files that are links,
// files planted as the journal, an interrupted save completed, a journal beside a
// file edited since, a damaged journal beside a torn file, and doubled byte-order
// marks.
#include "GuiEditor.h"

#include "attributegrid/PaneFieldText.h"
#include "core/RewriteJournal.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/commands/FormOptions.h"
#include "model/ObjectRecord.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

using Gui::Editor;

namespace {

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
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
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
        QPlainTextEdit *field = editor->control<QPlainTextEdit>("CtrlAttrDescription");
        QVERIFY(field->toPlainText().size() < LongValueShown + 100);
        QVERIFY(field->toPlainText().startsWith(description.left(LongValueShown)));
        QVERIFY(field->isReadOnly());
        QCOMPARE(fieldText(field), description);

        // A change of the port (grid row 1) is stored with the description whole.
        editor.typeInto(editor->control<AttributeGrid>("CtrlAttrSpread")->valueCell(1), "7", 1);
        editor.press(Qt::Key_Return);
        QCOMPARE(editor.framework().objects()[1][ObjectRecord::Description], description);
        QCOMPARE(editor.framework().objects()[1].attribute(1), QString("Com7"));

        editor.clickRow(3);
        QCOMPARE(fieldText(editor->control<AttributeGrid>("CtrlAttrSpread")->valueCell(1)), host);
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
        MessageSeam::queueAnswer(MessageButton::Ok);
        editor.start();
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"Can not open the file " + editor.configFile() + ": Is a directory"});
        QCOMPARE(editor->windowTitle(), Gui::Title + " - (untitled)");
    }

    // A file larger than what is read whole (a sparse terabyte) is refused with a
    // notice that names it and its size, and nothing aborts: the configuration
    // when the window opens (which then opens without a document), the settings
    // file when the window closes and writes it (it reads as missing at the start).
    void aHugeFileIsRefusedWithItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("notice");   // the words after the file's name
        const QString tooLarge = ": it is 1099511627776 bytes long; a file of more than 268435456 bytes "
                                 "(256 MB) is neither read nor written";
        QTest::newRow("the configuration") << "VEZuzi.Ini"
                                           << "Can not open the file %1" + tooLarge;
        QTest::newRow("the settings file") << "TAVsys.Ini"
                                           << "The file %1 could not be saved" + tooLarge;
    }
    void aHugeFileIsRefusedWithItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QString, notice);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        const QString file = editor.folders.win() + "/" + name;
        const QByteArray start = name == "VEZuzi.Ini"
                                     ? TestSupport::readFile(editor.configFile())
                                     : QByteArray("[Zaderadododar Ezaz]\r\nOptionDelete=0\r\n");
        QVERIFY(TestSupport::writeSparseFile(file, start, qint64(1) << 40));
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(editor.startShown());
        if (name == "VEZuzi.Ini") {
            QCOMPARE(MessageSeam::shown(), QStringList{notice.arg(file)});
            QCOMPARE(editor->windowTitle(), Gui::Title + " - (untitled)");
        } else {
            QVERIFY(MessageSeam::shown().isEmpty());
            QVERIFY(!editor.framework().document().isReadOnly());
            QVERIFY(editor.rows().size() > 1);
        }
        editor->close();
        QCOMPARE(MessageSeam::shown(), QStringList{notice.arg(file)});
        QCOMPARE(TestSupport::readStart(file, start.size()), start);
        QCOMPARE(QFileInfo(file).size(), qint64(1) << 40);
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
        MessageSeam::queueAnswer(MessageButton::Ok);
        {
            // Room for the journal of the change, none for the file to grow.
            TestSupport::FileSizeLimit limit(before.size() + 10);
            editor->close();
        }
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + settings + " could not be saved: File too large"});
        QCOMPARE(TestSupport::readFile(settings), before);
    }

    // A settings file that is a link to a file elsewhere, or a second name of
    // one: neither the write at the end nor that of Options > OK goes through it,
    // each is refused with the notice of a settings write that fails, and the
    // file it leads to is left as it was.
    void aLinkedSettingsFileIsNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hardLink");
        QTest::addColumn<bool>("byOptions");   // written by Options > OK, else at the end
        QTest::newRow("TAVsys.Ini, a symbolic link, at the end") << "TAVsys.Ini" << false << false;
        QTest::newRow("TAVsys.Ini, a second name, at the end") << "TAVsys.Ini" << true << false;
        QTest::newRow("Velmora.Ini, a symbolic link, by Options") << "Velmora.Ini" << false << true;
        QTest::newRow("Velmora.Ini, a second name, by Options") << "Velmora.Ini" << true << true;
    }
    void aLinkedSettingsFileIsNotWrittenThrough()
    {
        QFETCH(QString, name);
        QFETCH(bool, hardLink);
        QFETCH(bool, byOptions);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath("passwd");
        const QByteArray victimContent = "root:x:0:0:root:/root:/bin/sh\n";
        QVERIFY(TestSupport::writeFile(victim, victimContent));
        const QString settings = editor.folders.win() + "/" + name;
        const QByteArray from = QFile::encodeName(victim), to = QFile::encodeName(settings);
        QCOMPARE(hardLink ? ::link(from.constData(), to.constData())
                          : ::symlink(from.constData(), to.constData()),
                 0);
        const QString notice = "The file " + settings + " could not be saved: "
                               + (hardLink ? "it has a second name (a hard link)" : "it is a symbolic link")
                               + ", and nothing is written through a link";
        QVERIFY(editor.startShown());
        QVERIFY(MessageSeam::shown().isEmpty());
        if (byOptions) {
            MessageSeam::queueDialog([](QDialog &shown) {
                auto &dialog = static_cast<FormOptions &>(shown);
                QTest::mouseClick(dialog.CtrlOptionValue[4], Qt::LeftButton, {},
                                  QPoint(5, dialog.CtrlOptionValue[4]->height() / 2));
                QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
                return dialog.result();
            });
            MessageSeam::queueAnswer(MessageButton::Ok);
            editor->control<QAction>("MenuOptions")->trigger();
            QCOMPARE(MessageSeam::shown(), (QStringList{"VEZezi Options", notice}));
        } else {
            MessageSeam::queueAnswer(MessageButton::Ok);
            editor->close();
            QCOMPARE(MessageSeam::shown(), QStringList{notice});
        }
        QCOMPARE(TestSupport::readFile(victim), victimContent);
        QCOMPARE(QFileInfo(settings).isSymLink(), !hardLink);
    }

    // A link to a file elsewhere, put at the journal's name while the window
    // holds the file: the save goes through, the link is removed or renamed and
    // named in a notice, and the file it leads to is left as it was.
    void aLinkPlantedAsTheJournalIsNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("a symbolic link") << false;
        QTest::newRow("a hard link") << true;
    }
    void aLinkPlantedAsTheJournalIsNotWrittenThrough()
    {
        QFETCH(bool, hardLink);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath("victim.txt");
        QVERIFY(TestSupport::writeFile(victim, "the victim's own content\n"));
        QVERIFY(editor.startShown());
        const QString journal = RewriteJournal::pathFor(editor.configFile());
        const QByteArray from = QFile::encodeName(victim), to = QFile::encodeName(journal);
        QCOMPARE(hardLink ? ::link(from.constData(), to.constData())
                          : ::symlink(from.constData(), to.constData()),
                 0);

        editor.clickRow(2);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
        editor.press(Qt::Key_Return);
        MessageSeam::queueAnswer(MessageButton::Ok);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown(),
                 QStringList{hardLink ? "The file " + journal
                                            + " is not a journal of this editor but a second name of another "
                                              "file. It has been renamed to "
                                            + journal + ".bad and left as it is."
                                      : "The file " + journal
                                            + " is not a journal of this editor but a symbolic link. It has "
                                              "been removed; nothing was written through it."});
        QVERIFY(!editor.framework().document().isModified());
        QCOMPARE(editor.savedChannel("Line").value(1), QString("Description=Dial-up line!"));
        QCOMPARE(TestSupport::readFile(victim), QByteArray("the victim's own content\n"));
        QVERIFY(!QFileInfo::exists(journal) && !QFileInfo(journal).isSymLink());
    }

    // A save that a crash interrupted is completed when the file is next opened,
    // and said once, naming the file.
    void anInterruptedSaveCompletedIsTold()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        const QByteArray from = TestSupport::readFile(editor.configFile());
        QByteArray to = from;
        to.replace("Dial-up line", "Saved line");
        QVERIFY(TestSupport::writeFile(RewriteJournal::pathFor(editor.configFile()),
                                       RewriteJournal::compose({from, to})));
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(editor.startShown());
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + editor.configFile()
                             + " was left incomplete by a save that was interrupted. The save has now been "
                               "completed from its journal: the file holds what was being saved."});
        QCOMPARE(TestSupport::readFile(editor.configFile()), to);
        QVERIFY(!editor.framework().document().isReadOnly());
        QCOMPARE(editor.savedChannel("Line").value(1), QString("Description=Saved line"));
    }

    // A complete journal beside a file that was changed by hand after the crash:
    // the file is left as edited and opens for editing, and the journal is kept
    // aside as ".journal.stale" with a notice that names both.
    void aJournalBesideAHandEditedFileIsKeptAside()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        const QString config = editor.configFile();
        const QByteArray from = TestSupport::readFile(config);
        QByteArray to = from, edited = from;
        to.replace("Dial-up line", "Saved line");
        edited.replace("Dial-up line", "Edited by hand");
        const QByteArray journal = RewriteJournal::compose({from, to});
        QVERIFY(TestSupport::writeFile(config, edited));
        QVERIFY(TestSupport::writeFile(RewriteJournal::pathFor(config), journal));
        const QString kept = RewriteJournal::pathFor(config) + ".stale";
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(editor.startShown());
        QCOMPARE(MessageSeam::shown(),
                 QStringList{
                     "The file " + config
                     + " has been changed since a save of it was interrupted, so the journal of that "
                       "save no longer fits it: the file is left as it is, and the journal is kept as "
                     + kept + ". Compare the two files, and remove " + kept
                     + " once you no longer need it."});
        QVERIFY(!editor.framework().document().isReadOnly());
        QCOMPARE(TestSupport::readFile(config), edited);
        QCOMPARE(TestSupport::readFile(kept), journal);
        QVERIFY(!QFile::exists(RewriteJournal::pathFor(config)));
        QCOMPARE(editor.savedChannel("Line").value(1), QString("Description=Edited by hand"));
    }

    // A damaged journal beside a torn file: the file opens read-only, the journal
    // is kept beside it, and the notice names both.
    void aDamagedJournalBesideATornFileOpensReadOnly()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        const QString config = editor.configFile();
        const QByteArray from = TestSupport::readFile(config);
        QByteArray to = from;
        to.replace("Boiler house", "Boiler HOUSE").replace("10.0.0.1", "10.0.0.9");
        QByteArray journal = RewriteJournal::compose({from, to});
        journal[journal.size() - 1] = char(journal.at(journal.size() - 1) ^ 0x20);
        const QByteArray torn = to.left(to.size() / 2) + from.mid(to.size() / 2);
        QVERIFY(TestSupport::writeFile(config, torn));
        QVERIFY(TestSupport::writeFile(RewriteJournal::pathFor(config), journal));
        const QString kept = RewriteJournal::damagedPathFor(config);
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(editor.startShown());
        QCOMPARE(MessageSeam::shown(),
                 QStringList{
                     "The file " + config
                     + " is opened read-only: a save of it was interrupted and its journal is damaged, "
                       "so it may be incomplete; the journal is kept as "
                     + kept + ". Compare the two files; once the file is as it should be, remove " + kept
                     + " to edit it again."});
        QVERIFY(editor.framework().document().isReadOnly());
        QCOMPARE(TestSupport::readFile(config), torn);
        QCOMPARE(TestSupport::readFile(kept), journal);
    }

    // A file that begins with two byte-order marks hides its first section behind
    // the second: it opens read-only with a notice, and nothing of it is dropped.
    void doubledByteOrderMarksDropNothing_data()
    {
        QTest::addColumn<QByteArray>("marks");
        QTest::newRow("two UTF-8 marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF");
        QTest::newRow("a UTF-8 mark and FF FE") << QByteArray("\xEF\xBB\xBF\xFF\xFE");
    }
    void doubledByteOrderMarksDropNothing()
    {
        QFETCH(QByteArray, marks);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        const QByteArray content = marks + TestSupport::readFile(editor.configFile());
        QVERIFY(TestSupport::writeFile(editor.configFile(), content));
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(editor.startShown());
        QCOMPARE(MessageSeam::shown(),
                 QStringList{
                     "The file " + editor.configFile()
                     + " begins with more than one byte-order mark, so its text is not read as it was "
                       "meant: its first section would be missed. It is opened read-only and left as "
                       "it is; remove the extra marks to edit it."});
        QVERIFY(editor.framework().document().isReadOnly());
        editor->close();
        QCOMPARE(TestSupport::readFile(editor.configFile()), content);
    }

    // A folder in which no journal can be made, with a file that can be written:
    // the document opens read-only, with a notice naming the folder and the
    // reason, and the file is left as it is.
    void aReadOnlyFolderOpensReadOnly()
    {
        if (::geteuid() == 0)
            QSKIP("root creates files in a read-only folder");
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        const QString folder = editor.folders.win();
        const QByteArray before = TestSupport::readFile(editor.configFile());
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
        MessageSeam::queueAnswer(MessageButton::Ok);
        editor.start();
        const QStringList shown = MessageSeam::shown();
        const bool readOnly = editor.framework().document().isReadOnly();
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        QCOMPARE(shown, QStringList{"The file " + editor.configFile()
                                    + " is opened read-only: its journal can not be created in the folder "
                                    + folder + ": Permission denied."});
        QVERIFY(readOnly);
        QCOMPARE(TestSupport::readFile(editor.configFile()), before);
    }
};

QTEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
