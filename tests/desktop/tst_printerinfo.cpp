// The default printer as the print question names it, asked of a print server of
// the test's own with the queues each case sets up; and texts printed with every
// character they hold. Skipped where the print server's programs are not
// installed.
#include "desktop/printing/PrinterInfo.h"
#include "desktop/printing/PrinterOutput.h"
#include "support/PrintServer.h"
#include "support/Printout.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

struct Queue {
    QString name;
    QString location;   // empty: none
};

}   // namespace

Q_DECLARE_METATYPE(QList<Queue>)

class TestPrinterInfo : public QObject {
    Q_OBJECT

    PrintServer m_server;
    QStringList m_queues;   // the queues the server holds

private slots:
    void initTestCase()
    {
        QVERIFY2(Printout::readable(), "pdftotext and pdfinfo (poppler-utils) read the printouts back");
        if (!PrintServer::installed())
            QSKIP("The print server (cups-daemon, cups-client) is not installed.");
        QVERIFY(m_server.prepare());
        if (!m_server.start())
            QSKIP(qPrintable(m_server.why()));
    }
    void cleanup()
    {
        for (const QString &queue : std::as_const(m_queues))
            QVERIFY(m_server.removeQueue(queue));
        m_queues.clear();
    }

    // The port is the printer's location, or its queue name when it has none, so
    // that a working default printer never reads as "(nul)"; name and port are
    // given together or not at all.
    void theDefaultPrinterIsNamedWithItsPort_data()
    {
        QTest::addColumn<QList<Queue>>("queues");
        QTest::addColumn<QString>("defaultQueue");   // empty: none made the default
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("port");
        const Queue printroom{"Printroom", "Plant office"};
        const Queue boiler{"Boiler", "Cellar"};
        QTest::newRow("no printer") << QList<Queue>{} << ""
                                    << ""
                                    << "";
        QTest::newRow("a printer and its location") << QList<Queue>{printroom} << "Printroom"
                                                    << "Printroom"
                                                    << "Plant office";
        QTest::newRow("a printer without a location") << QList<Queue>{{"Printroom", ""}} << "Printroom"
                                                      << "Printroom"
                                                      << "Printroom";
        QTest::newRow("blanks around the location")
            << QList<Queue>{{"Printroom", "  Plant office "}} << "Printroom"
            << "Printroom"
            << "Plant office";
        QTest::newRow("printers, none the default") << QList<Queue>{printroom, boiler} << ""
                                                    << ""
                                                    << "";
        QTest::newRow("the default of two") << QList<Queue>{printroom, boiler} << "Boiler"
                                            << "Boiler"
                                            << "Cellar";
    }
    void theDefaultPrinterIsNamedWithItsPort()
    {
        QFETCH(QList<Queue>, queues);
        QFETCH(QString, defaultQueue);
        QFETCH(QString, name);
        QFETCH(QString, port);
        for (const Queue &queue : queues) {
            QVERIFY(m_server.addQueue(queue.name, queue.location, queue.name + ".pdf"));
            m_queues << queue.name;
        }
        if (!defaultQueue.isEmpty())
            QVERIFY(m_server.makeDefault(defaultQueue));
        QCOMPARE(defaultPrinterName(), name);
        QCOMPARE(defaultPrinterPort(), port);
        QCOMPARE(PrinterOutput::hasDefaultPrinter(), !name.isEmpty());
    }

    // A text is printed as it is, with letters beyond Latin-1, the euro sign and
    // the dash kept.
    void aPrintedTextKeepsEveryCharacter()
    {
        const QString text =
            QString::fromUtf8("Bit rate 19200 \xE2\x80\x93 Z\xC3\xA4hler \xCE\xA9 5 \xE2\x82\xAC");
        QTemporaryDir folder;
        const QString pdf = folder.filePath("text.pdf");
        PrinterOutput output;
        QVERIFY2(output.beginPdf(pdf, "VEZuzi"), qPrintable(output.errorString()));
        output.printLine(printableText(text));
        QVERIFY(output.endDoc());
        QCOMPARE(Printout(pdf).text(), QStringList{text});
    }
};

QTEST_MAIN(TestPrinterInfo)
#include "tst_printerinfo.moc"
