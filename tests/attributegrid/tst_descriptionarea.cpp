// The description area's own measure of what it needs: at the height it names
// for the lines a text takes, the text is shown whole and needs no scrolling;
// a line lower, it does.
#include "attributegrid/DescriptionArea.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The lines the area lays its text out in, every paragraph laid out (the area
// lays out only what it shows).
int laidOutLines(const DescriptionArea *area)
{
    int lines = 0;
    QAbstractTextDocumentLayout *layouts = area->document()->documentLayout();
    for (QTextBlock block = area->document()->firstBlock(); block.isValid(); block = block.next()) {
        layouts->blockBoundingRect(block);
        lines += block.layout()->lineCount();
    }
    return lines;
}

// An area one line high in a window of its own.
struct ShownArea {
    QWidget window;
    DescriptionArea *area = new DescriptionArea(&window);
    bool show()
    {
        window.resize(300, 400);
        area->setGeometry(0, 0, 180, area->heightForLines(1));
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

}   // namespace

class TestDescriptionArea : public QObject {
    Q_OBJECT
private slots:
    void theLinesATextNeedsShowItWhole_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("longest");   // which of them takes the most lines
        const QString sentence =
            QStringLiteral("Time-out to wait between characters in a communication answer.");
        QTest::newRow("one short line") << QStringList{QStringLiteral("The IP Port number to use.")} << 0;
        QTest::newRow("lines of their own")
            << QStringList{QStringLiteral("First.\nSecond.\nThird.\nFourth.")} << 0;
        QTest::newRow("a line that wraps") << QStringList{sentence + QLatin1Char(' ') + sentence} << 0;
        QTest::newRow("the longest of three")
            << QStringList{QStringLiteral("Short."),
                           sentence + QStringLiteral("\n") + sentence + QStringLiteral("\nDefault: 0."),
                           sentence}
            << 1;
    }
    void theLinesATextNeedsShowItWhole()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, longest);
        ShownArea shown;
        QVERIFY(shown.show());
        DescriptionArea *area = shown.area;

        const int lines = area->linesNeeded(texts);
        // The longest decides: each of the others takes no more lines.
        for (const QString &text : std::as_const(texts))
            QVERIFY(area->linesNeeded({text}) <= lines);
        QCOMPARE(area->linesNeeded({texts.at(longest)}), lines);

        // One line high, the area scrolls a longer text beside its scroll bar, in
        // as many lines as it needs.
        area->showText(texts.at(longest));
        QCoreApplication::processEvents();
        if (area->verticalScrollBar()->isVisible())
            QCOMPARE(laidOutLines(area), lines);
        // At the height for them it shows them whole, without the bar.
        area->resize(area->width(), area->heightForLines(lines));
        QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
        QVERIFY(laidOutLines(area) <= lines);
    }

    // Lines that fill the area's width, but not the width beside its scroll
    // bar: scrolled in a lower area, they take twice the lines beside the bar,
    // and at the height the area names the bar still goes.
    void aScrollBarShownBeforeGoesAtTheHeightNeeded()
    {
        ShownArea shown;
        QVERIFY(shown.show());
        DescriptionArea *area = shown.area;
        QVERIFY(!area->verticalScrollBar()->isVisible());
        const int wide = area->viewport()->width();
        const int narrow = wide - area->verticalScrollBar()->sizeHint().width();
        const QFontMetrics metrics(area->font());
        QString line;
        while (metrics.horizontalAdvance(line + QStringLiteral("a")) <= narrow)
            line += QStringLiteral("a ");
        line += QStringLiteral("a");
        QVERIFY(metrics.horizontalAdvance(line) < wide - 2);
        const QString text = line + QLatin1Char('\n') + line + QLatin1Char('\n') + line;

        area->showText(text);
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        QCOMPARE(laidOutLines(area), 6);
        area->resize(area->width(), area->heightForLines(area->linesNeeded({text})));
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        QCOMPARE(laidOutLines(area), 3);
    }
};

QTEST_MAIN(TestDescriptionArea)
#include "tst_descriptionarea.moc"
