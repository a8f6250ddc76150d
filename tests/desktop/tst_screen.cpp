// Window placement on the screen, and the printer texts the print question shows.
#include "PrinterInfo.h"
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>
#include <QTest>

// Checks how a rectangle is fitted into the primary screen's free area, and the texts given for
// the default printer. `initTestCase` measures that area once, and the fitting rows are built
// relative to it, so they do not depend on the screen's size or origin. The printer case compares
// with what Qt reports, so it holds with or without a printer installed.
class TestScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(QGuiApplication::primaryScreen());
        m_room = QGuiApplication::primaryScreen()->availableGeometry();
        // The rows place rectangles of 100 by 80 at small offsets, which must have room to fit
        // after they are moved.
        QVERIFY(m_room.width() > 200 && m_room.height() > 200);
    }

    void fitOnScreen_data()
    {
        const QRect r = m_room;
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("inside stays")
            << QRect(r.x() + 10, r.y() + 20, 100, 80) << QRect(r.x() + 10, r.y() + 20, 100, 80);
        QTest::newRow("exactly the room") << r << r;
        // `QRect::right()` is the last column inside. If it is 999, the rectangle covers 950 to
        // 1049 and must move to 900, so that it ends exactly at 999. The size stays as it was.
        QTest::newRow("over the right edge")
            << QRect(r.right() - 49, r.y() + 5, 100, 80) << QRect(r.right() - 99, r.y() + 5, 100, 80);
        QTest::newRow("over the bottom edge")
            << QRect(r.x() + 5, r.bottom() - 9, 100, 80) << QRect(r.x() + 5, r.bottom() - 79, 100, 80);
        QTest::newRow("above and left")
            << QRect(r.x() - 30, r.y() - 40, 100, 80) << QRect(r.x(), r.y(), 100, 80);
        QTest::newRow("wholly off to the left")
            << QRect(r.x() - 5000, r.y() + 5, 100, 80) << QRect(r.x(), r.y() + 5, 100, 80);
        QTest::newRow("larger shrinks")
            << QRect(r.x() - 10, r.y() - 10, r.width() + 500, r.height() + 300) << r;
        // Each direction is treated by itself: the width is cut to the room and x goes to the left
        // edge, while y and the height stay.
        QTest::newRow("wider only") << QRect(r.x() + 7, r.y() + 9, r.width() * 2, 80)
                                    << QRect(r.x(), r.y() + 9, r.width(), 80);
    }
    void fitOnScreen()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, expected);
        QCOMPARE(TAVlibFitOnScreen(rect), expected);
    }

    // Name and port are given together or not at all, so that the print question
    // shows either a printer or "(nul)", never half of one.
    void printerNameAndPortComeTogether()
    {
        const QString name = TAVlibDefaultPrinterName();
        const QString port = TAVlibDefaultPrinterPort();
        QCOMPARE(name.isEmpty(), port.isEmpty());
        QCOMPARE(name.isEmpty(), QPrinterInfo::defaultPrinter().isNull());
    }

    void printTextIsPassedOnUnchanged()
    {
        // The tab, the line break and the characters beyond ASCII must all come through, so
        // nothing may be trimmed or converted.
        const QString text = QString::fromUtf8("Bit rate\t19200 – Zähler\r\n");
        QCOMPARE(TAVlibPrintText(text), text);
    }

private:
    QRect m_room;
};

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
