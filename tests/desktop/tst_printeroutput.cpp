// Where a printout without a printer goes: the PDF file's folder and name, and
// that an existing file is never written over.
#include "desktop/printing/PrinterOutput.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QTest>

// Checks where a PDF printout goes and that it leaves existing files alone. The name search and
// the refusal to overwrite work in temporary folders of their own. The folder lookup depends on
// the process environment, so its case points HOME at a temporary folder for a single call and
// puts the old values back before it checks the result.
class TestPrinterOutput : public QObject {
    Q_OBJECT
private slots:
    void aNewNameIsFoundBesideExistingFiles_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << "VEZuzi-2024-05-01-143005.pdf";
        QTest::newRow("one") << QStringList{"VEZuzi-2024-05-01-143005.pdf"}
                             << "VEZuzi-2024-05-01-143005-2.pdf";
        // Numbering starts at 2, as the plain name counts as the first. With the plain name and
        // "-2" taken, the next free one is "-3".
        QTest::newRow("two") << QStringList{"VEZuzi-2024-05-01-143005.pdf", "VEZuzi-2024-05-01-143005-2.pdf"}
                             << "VEZuzi-2024-05-01-143005-3.pdf";
        // A file with another time stamp does not take up the name, so no number is added.
        QTest::newRow("another minute")
            << QStringList{"VEZuzi-2024-05-01-142905.pdf"} << "VEZuzi-2024-05-01-143005.pdf";
    }
    void aNewNameIsFoundBesideExistingFiles()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        for (const QString &name : existing)
            QVERIFY(TestSupport::writeFile(folder.filePath(name), "old"));
        // A fixed time makes the stamp in the expected names predictable: 14:30:05 becomes
        // "143005".
        const QDateTime when(QDate(2024, 5, 1), QTime(14, 30, 5));
        QCOMPARE(freePdfPrintoutPath(folder.path(), "VEZuzi", when), folder.filePath(expected));
    }

    void anExistingFileIsNeverWrittenOver()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("VEZuzi.pdf");
        QVERIFY(TestSupport::writeFile(path, "someone else's"));
        PrinterOutput output;
        QVERIFY(!output.beginPdf(path, "Zaderadododar Ezaz"));
        QVERIFY(!output.errorString().isEmpty());
        QVERIFY(!output.isActive());
        // Printing after a refused start must do no harm: the line goes nowhere, `endDoc` reports
        // false, and the old file keeps its bytes.
        output.printLine("text");
        QVERIFY(!output.endDoc());
        QCOMPARE(TestSupport::readFile(path), QByteArray("someone else's"));
    }

    void theDocumentsFolderOrElseTheHomeFolder_data()
    {
        QTest::addColumn<bool>("documentsExist");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }
    void theDocumentsFolderOrElseTheHomeFolder()
    {
        QFETCH(bool, documentsExist);
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QString documents = home.filePath("Papers");
        if (documentsExist)
            QVERIFY(QDir().mkpath(documents));
        QVERIFY(QDir().mkpath(home.filePath(".config")));
        // The entry names the Papers folder in both rows, and only the folder's existence differs.
        // Where it is missing, the home folder itself is expected.
        QVERIFY(TestSupport::writeFile(home.filePath(".config/user-dirs.dirs"),
                                       "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"));
        qputenv("HOME", home.path().toUtf8());
        // With this variable unset, the configuration folder is `.config` below HOME, where the
        // entry was just written. A value inherited from the user's session would lead the lookup
        // elsewhere.
        qunsetenv("XDG_CONFIG_HOME");
        const QString folder = pdfPrintoutFolder();
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave later code with the temporary home.
        qputenv("HOME", oldHome);
        if (!oldConfig.isEmpty())
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(folder, documentsExist ? documents : home.path());
    }
};

QTEST_MAIN(TestPrinterOutput)
#include "tst_printeroutput.moc"
