// Printing on a real print queue: a print server of the test's own (cupsd on a
// socket in a temporary folder) with one queue, the default printer, whose
// backend keeps each job's document in a file. Skipped where the print server's
// programs are not installed.
#include "GuiEditor.h"

#include "core/SharedTexts.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "desktop/printing/PrinterOutput.h"
#include "support/PrintServer.h"
#include "support/Printout.h"

#include <QFileInfo>

namespace {

const QString QueueName = QStringLiteral("Printroom");
const QString QueueLocation = QStringLiteral("Plant office");

}   // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT

    PrintServer m_server;

    QString printout() const { return m_server.output("printout.pdf"); }

private slots:
    void initTestCase()
    {
        TestSupport::scriptMessages();
        QVERIFY2(Printout::readable(), "pdftotext and pdfinfo (poppler-utils) read the printouts back");
        if (!PrintServer::installed())
            QSKIP("The print server (cups-daemon, cups-client) is not installed.");
        QVERIFY(m_server.prepare());
        // A machine whose security policy keeps the server from its folder does not
        // take part; what the editor does with the queue is tested once it runs.
        if (!m_server.start())
            QSKIP(qPrintable(m_server.why()));
        QVERIFY(m_server.addQueue(QueueName, QueueLocation, "printout.pdf"));
        QVERIFY(m_server.makeDefault(QueueName));
        QVERIFY(PrinterOutput::hasDefaultPrinter());
    }

    void ctrlPPrintsOnTheDefaultPrinter()
    {
        Gui::Editor e;
        QVERIFY(e.startShown());
        MessageSeam::clear();
        MessageSeam::queueAnswer(MessageButton::Yes);
        e.press(Qt::Key_P, Qt::ControlModifier);

        // The question names the queue and where it stands; no notice follows.
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"Do you wish to print the current configuration ?" + CrLf + CrLf
                             + "Printer:" + Tab + QueueName + " on " + QueueLocation + CrLf + "Font:   " + Tab
                             + "Arial" + CrLf + "Size:   " + Tab + "9"});
        QVERIFY(e.framework().printing().pdfFile().isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(printout()), 30000);
        const QStringList text = Printout(printout()).text();
        QVERIFY(text.size() > 3);
        QCOMPARE(text.first(), QString("Configuration of Communcations Channels"));
        QCOMPARE(text.at(1), QString("Tool: Zaderadododar Ezaz"));
        QVERIFY(text.contains("Name Modem Line"));
        QCOMPARE(text.last(), QString("**** End of printing ****"));
    }
};

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
