#pragma once
// Printouts into PDF files for tests: a documents folder of the test's own with
// no printer reachable, and a printout read back from its PDF file with pdftotext
// and pdfinfo.

#include "desktop/printing/PrinterOutput.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace PrintoutDetail {

inline QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    // Ligatures the page font draws ("fi") read back as their letters.
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

}   // namespace PrintoutDetail

// A printout as pdftotext lays it out, a list of lines per page, with the
// position of every word. A page's number at its foot ("Page 2") is kept apart
// from its lines, in `footer`.
struct Printout {
    struct Word {
        int page;
        double x, y;
        QString text;
    };
    int pages = 0;
    QList<QStringList> page;
    QStringList footer;   // per page: its last line when that is "Page <n>", else empty
    QList<Word> words;

    // pdftotext and pdfinfo (poppler-utils) are installed.
    static bool readable()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
               && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
    }

    explicit Printout(const QString &pdf)
    {
        static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                  QRegularExpression::MultilineOption);
        pages = pagesLine.match(PrintoutDetail::output(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();

        QStringList sheets = PrintoutDetail::output(QStringLiteral("pdftotext"),
                                                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                 .split(QLatin1Char('\f'));
        if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
            sheets.removeLast();
        static const QRegularExpression trailingBlanks(QStringLiteral("\\s+$"));
        for (const QString &sheet : sheets) {
            QStringList lines;
            for (QString line : sheet.split(QLatin1Char('\n')))
                lines << line.remove(trailingBlanks);
            while (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            static const QRegularExpression pageNumber(QStringLiteral("^Page \\d+$"));
            QString foot;
            if (!lines.isEmpty() && pageNumber.match(lines.last().simplified()).hasMatch()) {
                foot = lines.takeLast().simplified();
                while (!lines.isEmpty() && lines.last().isEmpty())
                    lines.removeLast();
            }
            footer << foot;
            page << lines;
        }

        static const QRegularExpression pageStart(QStringLiteral("<page "));
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
        const QString boxes = PrintoutDetail::output(QStringLiteral("pdftotext"),
                                                     {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        int pageNumber = 0;
        for (const QString &sheet : boxes.split(pageStart).mid(1)) {
            ++pageNumber;
            for (auto m = word.globalMatch(sheet); m.hasNext();) {
                const auto w = m.next();
                words << Word{pageNumber, w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3)};
            }
        }
    }
    // The printed lines of every page, blanks collapsed, empty lines left out.
    QStringList text() const
    {
        QStringList result;
        for (const QStringList &lines : page)
            for (const QString &line : lines)
                if (!line.isEmpty())
                    result << line.simplified();
        return result;
    }
    QList<Word> wordsOf(const QString &text) const
    {
        QList<Word> found;
        for (const Word &w : words)
            if (w.text == text)
                found << w;
        return found;
    }
};

// While it lives, the printing system knows no printer (there is no print server)
// and the user's documents folder is a temporary folder, so that every printout
// goes into a PDF file there. Made before anything asks for printers: the
// printing system keeps the server it found first.
class PdfPrintFolder {
public:
    PdfPrintFolder()
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("CUPS_SERVER", m_home.filePath(QStringLiteral("no-print-server")).toUtf8());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        QDir().mkpath(m_home.filePath(QStringLiteral("config")));
        pointDocumentsTo(documents());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    }
    ~PdfPrintFolder()
    {
        if (m_oldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    // What keeps printouts from going into PDF files that a test reads back; empty
    // when nothing does.
    static QString problem()
    {
        if (!Printout::readable())
            return QStringLiteral("pdftotext and pdfinfo (poppler-utils) read the printouts back.");
        if (PrinterOutput::hasDefaultPrinter())
            return QStringLiteral("A default printer is reachable without a print server.");
        return QString();
    }
    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    // Empties the documents folder.
    bool clear() const { return QDir(documents()).removeRecursively() && QDir().mkpath(documents()); }
    // The user's documents folder is another one from now on.
    bool pointDocumentsTo(const QString &folder) const
    {
        return TestSupport::writeFile(m_home.filePath(QStringLiteral("config/user-dirs.dirs")),
                                      "XDG_DOCUMENTS_DIR=\"" + folder.toUtf8() + "\"\n");
    }

private:
    QTemporaryDir m_home;
    QByteArray m_oldConfig;
};
