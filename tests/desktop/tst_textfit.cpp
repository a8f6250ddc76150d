// Fitting controls to texts: the widest of many texts found exactly while
// measuring few of them, and icons whose images are read when first asked for.
#include "desktop/SizedIcon.h"
#include "desktop/WidestText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Each private slot is a test of its own, and a slot named with _data fills the table that its
// namesake runs through, once per row.
class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    // Only the first row claims that texts go unmeasured, since its lengths differ widely. The
    // other rows ask for the exact width alone.
    void widestIsExactAndMeasuresFew_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("extras");   // per text; none: 0 each
        QTest::addColumn<bool>("measuresFewer");
        const QStringList names{"Port",         "Baud rate",   "Serial port (Hardware directly)",
                                "TCP/IP",       "COM1",        "9600",
                                "Parity",       "Stop bits",   "Response timeout (ms)",
                                "Modem string", "Retry count", "Wait"};
        QTest::newRow("names of many lengths") << names << QList<int>() << true;
        // The 400 belongs to COM1, the second text, so a search that ranked by the length of the
        // text alone could pass over it.
        QTest::newRow("a short text with more room beside it")
            << QStringList{"Serial port (Hardware directly)", "COM1", "Wait"} << QList<int>{0, 400, 0}
            << false;
        QTest::newRow("texts alike but for kerning pairs")
            << QStringList{"AVAVAVAV", "WAWAWAWA", "VAVAVAVA", "LTLTLTLT"} << QList<int>() << false;
        QTest::newRow("beyond ASCII, measured whatever its length")
            << QStringList{"Port", "Baud rate",
                           "\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57", "Se\u0301rie"}
            << QList<int>() << false;
        QTest::newRow("one text") << QStringList{"Port"} << QList<int>() << false;
    }
    // The expected width comes from measuring every text here and adding its extra, so it doesn't
    // depend on how the class chooses which texts to measure.
    void widestIsExactAndMeasuresFew()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, extras);
        QFETCH(bool, measuresFewer);
        const QFont font = QApplication::font();
        const QFontMetrics metrics(font);
        std::vector<WidestText::Entry> entries;
        // Starting at the lowest int lets the first entry replace it, whatever its width and extra
        // come to.
        int expected = std::numeric_limits<int>::min();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // An empty list stands for 0 for every text. A list that isn't empty must hold one
            // number per text, because at() doesn't allow an index past the end.
            const int extra = extras.isEmpty() ? 0 : extras.at(i);
            entries.push_back({texts.at(i), extra});
            expected = std::max(expected, metrics.horizontalAdvance(texts.at(i)) + extra);
        }
        QStringList measured;
        // The callback gives the bare text width without the extra, so the comparison below also
        // shows that widest() adds the extra itself. It notes each text it is asked for.
        const int widest = WidestText(font).widest(entries, [&](const QString &text) {
            measured << text;
            return metrics.horizontalAdvance(text);
        });
        QCOMPARE(widest, expected);
        for (const QString &text : texts)
            if (!WidestText::isPlainLine(text))
                QVERIFY2(measured.contains(text), qPrintable(text));
        // Strictly fewer: of the 12 names at most 11 may be measured, and a text measured twice
        // would count twice.
        if (measuresFewer)
            QVERIFY2(measured.size() < texts.size(), qPrintable(measured.join(", ")));
    }

    // The callback would give 0, so the lowest int shows that no width was made up and tells "no
    // entries" from an entry 0 wide.
    void widestOfNothingIsNone()
    {
        QCOMPARE(WidestText(QApplication::font()).widest({}, [](const QString &) { return 0; }),
                 std::numeric_limits<int>::min());
    }

    // The files need not be there when the icon is made: each is read when an
    // image of its size is first asked for.
    void iconReadsEachImageWhenFirstAskedFor()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString small = dir.filePath(QStringLiteral("small.png"));
        const QString large = dir.filePath(QStringLiteral("large.png"));
        // The larger image is listed first, yet the sizes are expected in ascending order. Neither
        // file exists yet, so these answers can rest only on the sizes given here.
        const QIcon icon = sizedIcon({{large, QSize(32, 32)}, {small, QSize(16, 16)}});
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));

        const auto write = [](const QString &file, int side, Qt::GlobalColor color) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(color);
            return image.save(file, "PNG");
        };
        // One colour per file, so that a pixel tells which of the two images a pixmap was made
        // from.
        QVERIFY(write(small, 16, Qt::red));
        QVERIFY(write(large, 32, Qt::blue));
        const QImage exact = icon.pixmap(QSize(16, 16)).toImage();
        QCOMPARE(exact.size(), QSize(16, 16));
        QCOMPARE(exact.pixelColor(8, 8), QColor(Qt::red));
        // Between the sizes the larger image, made smaller.
        const QImage between = icon.pixmap(QSize(24, 24)).toImage();
        // 24 lies between 16 and 32: blue shows that the 32 image was reduced and the 16 one not
        // enlarged.
        QCOMPARE(between.size(), QSize(24, 24));
        QCOMPARE(between.pixelColor(12, 12), QColor(Qt::blue));
        // Beyond the sizes the largest, as it is.
        QCOMPARE(icon.pixmap(QSize(64, 64)).size(), QSize(32, 32));
    }

    void iconOfAnUnreadableFileDrawsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("broken.png"));
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        QVERIFY(broken.write("not an image") > 0);
        // Closing writes out what QFile still buffers, so the 12 bytes are in the file before the
        // icon reads it.
        broken.close();
        const QIcon icon = sizedIcon({{file, QSize(16, 16)}});
        QVERIFY(icon.pixmap(QSize(16, 16)).isNull());
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
