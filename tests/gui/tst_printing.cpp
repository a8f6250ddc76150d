// Printing the configuration through the real window and channel layer. No
// printer is reachable here (CUPS_SERVER points at nothing), so every printout
// goes into a PDF file in the documents folder; the file is read back with
// pdftotext and pdfinfo.
#include "GuiEditor.h"

#include "core/SharedTexts.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "desktop/printing/PrinterOutput.h"
#include "support/Printout.h"

#include <QAction>
#include <QDir>
#include <QFont>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace {

const QString Question = QStringLiteral("Do you wish to print the current configuration ?");
const QString EndOfPrinting = QStringLiteral("**** End of printing ****");
const QString Aborted = QStringLiteral("**** Printing aborted by user ****");

QString channel(const QString &name, const QString &type, const QStringList &parameters = {})
{
    return QStringLiteral("[Device]\r\nName=") + name + QStringLiteral("\r\nType=") + type + CrLf
           + (parameters.isEmpty() ? QString() : parameters.join(CrLf) + CrLf);
}

QString configuration(const QStringList &channels)
{
    return QStringLiteral("[VEZuzi]\r\nTrace=Fails\r\nIncomingTCPIP=No\r\nAutoCheck=4\r\n")
           + channels.join(QString());
}

// Channels Channel1 .. ChannelN of the serial type with all six attributes set:
// blocks of nine printed lines.
QString serialChannels(int count)
{
    QStringList channels;
    for (int i = 1; i <= count; ++i)
        channels << channel(QStringLiteral("Channel%1").arg(i), QStringLiteral("*WinPort"),
                            {QStringLiteral("Description=Line %1").arg(i), "Port=Com2", "BitRate=19200",
                             "Handshake=Hardware", "MessageTimeOut=600", "CharTimeOut=50",
                             "CtsTimeOut=4000"});
    return configuration(channels);
}

}   // namespace

class TestPrinting : public QObject {
    Q_OBJECT

    PdfPrintFolder m_folder;

    // The window shown on a configuration file of the given text, or on the GUI
    // tests' channels.
    struct Editor : Gui::Editor {
        explicit Editor(const QString &text) : Gui::Editor(QString())
        {
            TestSupport::writeFile(configFile(), text.toUtf8());
            start();
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        Editor() : Gui::Editor() { QVERIFY(startShown()); }

        // Prints with Ctrl+P, answering the question with Yes and the notice with
        // OK; returns the file the notice names.
        QString print()
        {
            MessageSeam::clear();
            MessageSeam::queueAnswer(MessageButton::Yes);
            MessageSeam::queueAnswer(MessageButton::Ok);
            press(Qt::Key_P, Qt::ControlModifier);
            return framework().printing().pdfFile();
        }
        // A description that the configuration file could not hold.
        void setDescription(int index, const QString &text)
        {
            access().objects[index][ObjectRecord::Description] = text;
        }
    };

    // The lines of a value from its label's line up to the next empty line (the
    // expression matches whole lines).
    static QStringList valueLines(const Printout &printout, const QString &label)
    {
        for (const QStringList &lines : printout.page) {
            const int at =
                int(lines.indexOf(QRegularExpression(QStringLiteral("\\s*") + label + "(\\s.*)?")));
            if (at < 0)
                continue;
            QStringList result{lines.at(at).simplified().mid(label.size()).trimmed()};
            for (int i = at + 1; i < lines.size() && !lines.at(i).isEmpty(); ++i)
                result << lines.at(i).simplified();
            return result;
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        TestSupport::scriptMessages();
        // The printouts are read back by the lines pdftotext sees, and where it sees
        // an empty line depends on the font's line spacing: the page font, Arial,
        // is drawn in the one font every test machine has, whatever else stands in
        // for Arial there.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
        QVERIFY2(PdfPrintFolder::problem().isEmpty(), qPrintable(PdfPrintFolder::problem()));
    }
    void init() { QVERIFY(m_folder.clear()); }

    void printsTheHeadingAndOneBlockPerChannelInListOrder()
    {
        Editor e;
        const QDate day = QDate::currentDate();
        const QString pdf = e.print();

        QCOMPARE(QFileInfo(pdf).path(), m_folder.documents());
        QVERIFY2(QFileInfo(pdf).fileName().startsWith(QLatin1String("VEZuzi-")), qPrintable(pdf));
        QVERIFY(pdf.endsWith(QLatin1String(".pdf")));
        QCOMPARE(MessageSeam::shown(),
                 (QStringList{Question + CrLf + CrLf + "Printer:" + Tab + "PDF file " + pdf + CrLf
                                  + "Font:   " + Tab + "Arial" + CrLf + "Size:   " + Tab + "9",
                              "The configuration was printed into the file " + pdf + "."}));

        const Printout printout(pdf);
        QCOMPARE(printout.pages, 1);
        QCOMPARE(printout.footer, QStringList{"Page 1"});
        QStringList text = printout.text();
        QVERIFY(text.size() > 2);
        const QString printed = text.at(2);
        QVERIFY2(printed.startsWith("Printed: " + QLocale().toString(day, QLocale::ShortFormat))
                     || printed.startsWith("Printed: "
                                           + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)),
                 qPrintable(printed));
        text[2] = "Printed:";
        QCOMPARE(text,
                 (QStringList{"Configuration of Communcations Channels", "Tool: Zaderadododar Ezaz",
                              "Printed:", "Name Plant Room", "Type Serial port", "Description Boiler house",
                              "Port Com1", "Name Modem Line", "Type Serial port", "Description Dial-up line",
                              "Port Com3", "Name TCP/IP", "Type TCP/IP Network",
                              "Description Standard network channel", EndOfPrinting}));
        // Two empty lines after the heading and after the date, one after each
        // block, two more before the closing line.
        QStringList lines = printout.page.first();
        QCOMPARE(lines.mid(0, 4).join('|').simplified(),
                 QString("Configuration of Communcations Channels|||Tool: Zaderadododar Ezaz"));
        QCOMPARE(lines.indexOf(QRegularExpression("^\\s*Name\\s+Plant Room$")), 7);
        QCOMPARE(lines.mid(lines.size() - 5),
                 (QStringList{lines.at(lines.size() - 5), "", "", "", EndOfPrinting}));
        // Labels stand in one column and values in another, in the bold and the
        // regular page font.
        const auto name = printout.wordsOf("Name").first();
        const auto value = printout.wordsOf("Plant").first();
        QCOMPARE(printout.wordsOf("Tool:").first().x, name.x);
        QCOMPARE(printout.wordsOf("Zaderadododar").last().x, value.x);
        QVERIFY(value.x > name.x);

        // The run has closed: the status line names the file again, the item as before, the pane
        // holding the last channel printed.
        QCOMPARE(e->control<QAction>("CtrlStatusLine")->toolTip(), e.configFile());
        QCOMPARE(e->control<QAction>("MenuPrint")->text(), QString("&Print..."));
        QVERIFY(e->control<QAction>("MenuPrint")->isEnabled());
        QVERIFY(!e.framework().printing().isPrinting());
        QCOMPARE(e.framework().pane()[ObjectRecord::Name], QString("TCP/IP"));
        QCOMPARE(e.framework().objects()[3][ObjectRecord::Name], QString("TCP/IP"));
    }

    void aValueWithLineBreaksTakesOneLinePerLine()
    {
        Editor e(configuration({channel("Gate", "*TCP/IP")}));
        e.setDescription(1, "First line\r\nSecond line\r\n\r\nFourth line\r\n");
        const Printout printout(e.print());
        QCOMPARE(valueLines(printout, "Description"), (QStringList{"First line", "Second line"}));
        // The empty third line ends the block as pdftotext sees it; the rest
        // follows in the value column.
        const QStringList lines = printout.page.first();
        const int second = int(lines.indexOf(QRegularExpression("^\\s+Second line$")));
        QVERIFY(second > 0);
        QCOMPARE(lines.mid(second, 5), (QStringList{lines.at(second), "", lines.at(second + 2), "", ""}));
        QCOMPARE(lines.at(second + 2).simplified(), QString("Fourth line"));
        const QList<Printout::Word> first = printout.wordsOf("First");
        QCOMPARE(printout.wordsOf("Fourth").first().x, first.first().x);
        QCOMPARE(printout.text().filter(QRegularExpression("^Description")).size(), 1);
    }

    void longValuesAreCutToTheMeasuredWidth_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("no break character") << QString(100, 'x');
        QTest::newRow("blanks") << QString(
            "The quick brown fox jumps over the lazy dog and keeps running through "
            "the long grass until the sun goes down behind the quiet hills again");
    }
    void longValuesAreCutToTheMeasuredWidth()
    {
        QFETCH(QString, value);
        Editor e(configuration({channel("Gate", "*TCP/IP")}));
        e.setDescription(1, value);
        const Printout printout(e.print());
        const int n = e.framework().printing().layout().ValueWidth();
        QVERIFY2(n - 2 < value.size() && n >= 6, qPrintable(QString::number(n)));

        const QStringList pieces = valueLines(printout, "Description");
        QVERIFY(pieces.size() >= 2);
        const QStringList words = value.split(' ');
        QStringList printedWords;
        for (int i = 0; i < pieces.size(); ++i) {
            const bool last = i == pieces.size() - 1;
            QCOMPARE(pieces.at(i).endsWith(" _"), !last);
            const QString piece = last ? pieces.at(i) : pieces.at(i).chopped(2);
            printedWords << piece.split(' ');
            if (last) {
                QVERIFY(piece.size() <= n - 2);
            } else if (!value.contains(' ')) {
                QCOMPARE(piece.size(), n / 3 - 1);
            } else {
                // Cut after the rightmost blank that leaves at most n - 2 characters.
                const int cut = int(piece.size()) + 1;
                const QString &next = words.at(printedWords.size());
                QVERIFY2(cut >= n / 3 && cut <= n - 2, qPrintable(piece));
                QVERIFY2(cut + next.size() + 1 > n - 2, qPrintable(piece));
            }
        }
        QCOMPARE(printedWords.join(value.contains(' ') ? " " : ""), value);
    }

    void theOptionDecidesWhetherUnsetAttributesArePrinted_data()
    {
        QTest::addColumn<bool>("printDefaults");
        QTest::addColumn<QStringList>("block");
        QTest::newRow("off") << false
                             << QStringList{"Name Gate", "Type TCP/IP Network", "Host (IP address) 10.0.0.7"};
        QTest::newRow("on") << true
                            << QStringList{"Name Gate", "Type TCP/IP Network", "Description",
                                           "Host (IP address) 10.0.0.7", "Port (IP port number)"};
    }
    void theOptionDecidesWhetherUnsetAttributesArePrinted()
    {
        QFETCH(bool, printDefaults);
        QFETCH(QStringList, block);
        Editor e(configuration({channel("Gate", "*TCP/IP", {"Host=10.0.0.7"})}));
        e->options().optionPrintDefault = printDefaults;
        const QStringList text = Printout(e.print()).text();
        QCOMPARE(text.mid(3, text.size() - 4), block);
    }

    void pagesBreakBetweenBlocksAndInsideLongValues()
    {
        Editor e(configuration({channel("A", "*TCP/IP"), channel("B", "*TCP/IP"), channel("C", "*TCP/IP"),
                                channel("D", "*TCP/IP")}));
        // A first run measures the page.
        QVERIFY(!e.print().isEmpty());
        const int linesPerPage = e.framework().printing().layout().LinesPerPage();
        QVERIFY(linesPerPage > 30);

        // Blocks of Name, Type and the description lines, and an empty line. The
        // first page's first block begins on counted line 8; A's description makes
        // B begin exactly ten lines before the page's end, where it still may.
        // On the second page, C's description would make D begin nine lines before
        // the end, so D goes to the next page; D's description runs over the
        // following page break.
        const auto rows = [](const QString &word, int count) {
            QStringList lines;
            for (int i = 1; i <= count; ++i)
                lines << word + QStringLiteral(" %1").arg(i);
            return lines.join(CrLf);
        };
        e.setDescription(1, rows("Alpha", linesPerPage - 21));
        e.setDescription(2, rows("Bravo", 1));
        e.setDescription(3, rows("Charlie", linesPerPage - 14));
        e.setDescription(4, rows("Delta", linesPerPage));
        const Printout printout(e.print());

        // Page and counted line of a word from its position: rows count from the
        // top of the printable area; the heading of the first page is not counted.
        const auto tool = printout.wordsOf("Tool:").first();
        const double height = printout.wordsOf("Printed:").first().y - tool.y;
        const double top = PrinterOutput::PdfMarginInches * 72;
        const auto row = [&](const Printout::Word &w) { return int(std::lround((w.y - top) / height)) + 1; };
        const auto line = [&](const Printout::Word &w) {
            return QStringLiteral("%1:%2").arg(w.page).arg(w.page == 1 ? row(w) - 1 : row(w));
        };
        // Every page begins with one empty line.
        QCOMPARE(row(printout.wordsOf("Configuration").first()), 2);
        QCOMPARE(line(tool), QString("1:4"));
        QStringList names;
        for (const auto &w : printout.wordsOf("Name"))
            names << line(w);
        QCOMPARE(names, (QStringList{"1:8", QStringLiteral("1:%1").arg(linesPerPage - 10), "2:2", "3:2"}));
        QCOMPARE(printout.pages, 4);

        // D's value goes on at the top of the next page, in the value column,
        // without its label.
        const QList<Printout::Word> delta = printout.wordsOf("Delta");
        QCOMPARE(delta.size(), linesPerPage);
        for (int i = 1; i < delta.size(); ++i)
            QCOMPARE(delta.at(i).x, delta.first().x);
        const int onThirdPage = linesPerPage - 3;   // lines 4 .. LinesPerPage
        QCOMPARE(line(delta.at(onThirdPage - 1)), QStringLiteral("3:%1").arg(linesPerPage));
        QCOMPARE(line(delta.at(onThirdPage)), QString("4:2"));
        QCOMPARE(printout.wordsOf("Description").size(), 4);
        QCOMPARE(printout.text().last(), EndOfPrinting);

        // Each page carries its number at its foot, below everything on it.
        QCOMPARE(printout.footer, (QStringList{"Page 1", "Page 2", "Page 3", "Page 4"}));
        for (const Printout::Word &number : printout.wordsOf("Page")) {
            for (const Printout::Word &w : printout.words)
                if (w.page == number.page && w.text != "Page")
                    QVERIFY2(w.y < number.y || w.text == QString::number(number.page), qPrintable(w.text));
        }
        QCOMPARE(printout.wordsOf("Page").size(), 4);
    }

    void anEmptyConfigurationPrintsTheHeadingAndTheClosingLine()
    {
        Editor e(configuration({}));
        const Printout printout(e.print());
        QCOMPARE(printout.pages, 1);
        const QStringList lines = printout.page.first();
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.at(0), QString("Configuration of Communcations Channels"));
        QCOMPARE(lines.at(3).simplified(), QString("Tool: Zaderadododar Ezaz"));
        QVERIFY(lines.at(4).simplified().startsWith("Printed: "));
        // Two empty lines after the date, two before the closing line.
        QCOMPARE(lines.mid(5), (QStringList{"", "", "", "", EndOfPrinting}));
    }

    // Stop Printing chosen, or Esc pressed, while the third of ten channels prints.
    void aStopRequestEndsTheRunAfterTheCurrentChannel_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("enabledAfterStop");
        QTest::newRow("Ctrl+P") << "Ctrl+P" << false;
        QTest::newRow("the menu") << "menu" << false;
        QTest::newRow("Esc") << "Esc" << true;
    }
    void aStopRequestEndsTheRunAfterTheCurrentChannel()
    {
        QFETCH(QString, way);
        QFETCH(bool, enabledAfterStop);
        Editor e(serialChannels(10));
        QAction *item = e->control<QAction>("MenuPrint");
        QCOMPARE(item->text(), QString("&Print..."));
        QVERIFY(item->isEnabled());

        QStringList during;
        const auto state = [&] { return item->text() + (item->isEnabled() ? " enabled" : " disabled"); };
        const auto stop = [&] {
            if (way == "Ctrl+P") {
                e.press(Qt::Key_P, Qt::ControlModifier);
            } else if (way == "Esc") {
                e.press(Qt::Key_Escape);
            } else {
                QMenuBar *bar = e->menuBar();
                QTest::mouseClick(bar, Qt::LeftButton, {},
                                  bar->actionGeometry(e->control<QMenu>("MenuFile")->menuAction()).center());
                QVERIFY(QTest::qWaitForWindowExposed(e->control<QMenu>("MenuFile")));
                QTest::mouseClick(e->control<QMenu>("MenuFile"), Qt::LeftButton, {},
                                  e->control<QMenu>("MenuFile")->actionGeometry(item).center());
            }
            during << state();
        };
        e.tool->setLabelledLine([&](const QString &label, const QString &value) {
            e.access().printing.PrintField(label, value);
            if (label == "Name" && value == "Channel3") {
                during << state();
                // The request arrives while the channel prints, and is seen when
                // the run lets events run again.
                QTimer::singleShot(0, &e.framework(), stop);
            }
        });
        const QString pdf = e.print();
        const Printout printout(pdf);
        QCOMPARE(MessageSeam::shown().last(),
                 "Printing was stopped. The file " + pdf
                     + " holds what was printed before the stop: 3 of 10 entries.");

        QCOMPARE(during,
                 (QStringList{"&Stop Printing enabled",
                              QString("&Stop Printing ") + (enabledAfterStop ? "enabled" : "disabled")}));
        QCOMPARE(state(), QString("&Print... enabled"));
        QCOMPARE(e->control<QAction>("CtrlStatusLine")->toolTip(), e.configFile());
        const QStringList text = printout.text();
        QVERIFY(text.contains("Name Channel3"));
        QVERIFY(!text.contains("Name Channel4"));
        QCOMPARE(text.last(), Aborted);
        QCOMPARE(text.at(text.size() - 2), QString("CTS time-out (ms) 4000"));
        const QStringList lines = printout.page.last();
        QCOMPARE(lines.mid(lines.size() - 4), (QStringList{"", "", "", Aborted}));

        // Printing works again afterwards, to the end.
        e.tool->setLabelledLine([&](const QString &label, const QString &value) {
            e.access().printing.PrintField(label, value);
        });
        QCOMPARE(Printout(e.print()).text().last(), EndOfPrinting);
    }

    void theQuestionNamesTheFontSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("fontLines");
        QTest::newRow("none") << QByteArray()
                              << CrLf + "Font:   " + Tab + "Arial" + CrLf + "Size:   " + Tab + "9";
        QTest::newRow("set") << QByteArray("FontName=DejaVu Serif\r\nFontSize=12\r\n")
                             << CrLf + "Font:   " + Tab + "DejaVu Serif" + CrLf + "Size:   " + Tab + "12";
        QTest::newRow("empty name, size 0") << QByteArray("FontName=\r\nFontSize=0\r\n") << QString();
        QTest::newRow("negative size") << QByteArray("FontSize=-4\r\n") << CrLf + "Font:   " + Tab + "Arial";
    }
    void theQuestionNamesTheFontSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, fontLines);
        Editor e;
        if (!settings.isEmpty())
            QVERIFY(TestSupport::writeFile(e.folders.win() + "/Velmora.Ini", "[PrinterFont]\r\n" + settings));
        const QString pdf = e.print();
        QCOMPARE(MessageSeam::shown().value(0),
                 Question + CrLf + CrLf + "Printer:" + Tab + "PDF file " + pdf + fontLines);
        // The printer's own font and size serve where none is set.
        QCOMPARE(Printout(pdf).text().last(), EndOfPrinting);
    }

    void answeringNoPrintsNothing()
    {
        Editor e;
        MessageSeam::clear();
        MessageSeam::queueAnswer(MessageButton::No);
        e.press(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(MessageSeam::shown().size(), 1);
        QVERIFY(QDir(m_folder.documents()).isEmpty());
        QCOMPARE(e->control<QAction>("MenuPrint")->text(), QString("&Print..."));
        QCOMPARE(e->control<QAction>("CtrlStatusLine")->toolTip(), e.configFile());
    }

    void aFolderThatCannotBeWrittenIsReported()
    {
        Editor e;
        // A folder in which no one can make a file, not even the administrator.
        QVERIFY(m_folder.pointDocumentsTo("/proc"));
        const QString pdf = e.print();
        QVERIFY(m_folder.pointDocumentsTo(m_folder.documents()));
        QVERIFY(pdf.isEmpty());
        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.size(), 2);
        const QString &question = shown.at(0);
        const QString path = question.section("PDF file ", 1).section(CrLf, 0, 0);
        QVERIFY2(path.startsWith("/proc/VEZuzi-"), qPrintable(question));
        QVERIFY2(shown.at(1).startsWith("The configuration could not be printed into the file " + path + "."
                                        + CrLf),
                 qPrintable(shown.at(1)));
        QVERIFY(shown.at(1).size()
                > ("The configuration could not be printed into the file " + path + "." + CrLf).size());
        QCOMPARE(e->control<QAction>("MenuPrint")->text(), QString("&Print..."));
        QVERIFY(e->control<QAction>("MenuPrint")->isEnabled());
        QCOMPARE(e->control<QAction>("CtrlStatusLine")->toolTip(), e.configFile());
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
