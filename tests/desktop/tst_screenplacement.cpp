// Window placement on the screen: a window fitted into the room the screen
// gives, a random position that keeps the frame inside, and the frame of a
// window that has none yet.
#include "desktop/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

class TestScreenPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(QGuiApplication::primaryScreen());
        m_room = QGuiApplication::primaryScreen()->availableGeometry();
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
        QTest::newRow("wider only") << QRect(r.x() + 7, r.y() + 9, r.width() * 2, 80)
                                    << QRect(r.x(), r.y() + 9, r.width(), 80);
    }
    void fitOnScreen()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, expected);
        QCOMPARE(fitRectOnScreen(rect), expected);
    }

    // A random position keeps the whole frame in the room: at r = 0 its corner,
    // near r = 1 the frame's far edges just inside; a frame larger than the room
    // in one direction stands at the room's edge in that direction.
    void randomPlacementKeepsTheFrameInside_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("ry");
        QTest::addColumn<QPoint>("expected");
        const QRect room(100, 50, 1000, 800);
        QTest::newRow("at the corner") << QSize(400, 300) << 0.0 << 0.0 << room.topLeft();
        QTest::newRow("half way") << QSize(400, 300) << 0.5 << 0.5 << QPoint(400, 300);
        QTest::newRow("as far as it goes") << QSize(400, 300) << 0.9999999 << 0.9999999 << QPoint(699, 549);
        QTest::newRow("wider than the room") << QSize(1200, 300) << 0.5 << 0.5 << QPoint(100, 300);
        QTest::newRow("higher than the room") << QSize(400, 900) << 0.5 << 0.9 << QPoint(400, 50);
    }
    void randomPlacementKeepsTheFrameInside()
    {
        QFETCH(QSize, frame);
        QFETCH(double, rx);
        QFETCH(double, ry);
        QFETCH(QPoint, expected);
        const QRect room(100, 50, 1000, 800);
        const QPoint placed = randomFramePosition(room, frame, rx, ry);
        QCOMPARE(placed, expected);
        const QRect within = QRect(placed, frame).intersected(room);
        QCOMPARE(within.size(), frame.boundedTo(room.size()));
    }

    // Before the window manager has framed a window, its frame is guessed: a
    // title bar above it and borders around it.
    void anUnframedWindowIsGivenRoomForItsFrame()
    {
        QWidget window;
        window.resize(300, 200);
        window.move(m_room.x() + 10, m_room.y() + 20);
        const QMargins frame = windowFrameMargins(&window);
        QVERIFY(frame.top() > frame.bottom());
        QVERIFY(frame.left() > 0 && frame.right() > 0 && frame.bottom() > 0);
        QCOMPARE(windowFrameRect(&window), QRect(window.pos(), QSize(300, 200).grownBy(frame)));
    }

private:
    QRect m_room;
};

QTEST_MAIN(TestScreenPlacement)
#include "tst_screenplacement.moc"
