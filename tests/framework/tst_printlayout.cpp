// Wrapping of one value line into the pieces a printout shows in its value
// column, for a given value width.
#include "framework/printing/PrintLayout.h"

#include <QTest>

// Checks the wrapping rule with hand-worked lines, nearly all at width 60, where up to 58
// characters stay whole. A longer line is cut after its rightmost break character at positions 20
// to 58, or after 19 characters if there is none, and the rest is treated the same way. Each piece
// but the last ends in " _".
class TestPrintLayout : public QObject {
    Q_OBJECT
private slots:
    void wrapLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("pieces");

        const QString x19(19, 'x');
        // Three cuts of 19 take 57 of the 100 characters, and the remaining 43 fit within 58.
        QTest::newRow("no break character: pieces of width / 3 - 1 until width - 2 remain")
            << QString(100, 'x') << 60 << QStringList{x19 + " _", x19 + " _", x19 + " _", QString(43, 'x')};
        QTest::newRow("exactly width - 2 stays whole")
            << QString(58, 'y') << 60 << QStringList{QString(58, 'y')};
        QTest::newRow("one more is cut")
            << QString(59, 'y') << 60 << QStringList{QString(19, 'y') + " _", QString(40, 'y')};
        QTest::newRow("empty line is one empty piece") << QString() << 60 << QStringList{QString()};

        // Words of 9 letters and a blank: the blanks stand at 10, 20, 30, 40, 50, ...
        const QString words = QString("abcdefghi ").repeated(10);
        // The blank at 60 lies past 58, so the one at 50 is used, and the other 50 characters stay
        // whole.
        QTest::newRow("cut after the rightmost blank up to width - 2")
            << words << 60 << QStringList{words.left(50) + " _", words.mid(50)};
        QTest::newRow("break characters stay with their piece")
            << QString(40, 'a') + "=" + QString(40, 'b') << 60
            << QStringList{QString(40, 'a') + "= _", QString(40, 'b')};
        // The comma is character 18, below 20, so the cut falls after 19 characters and takes one
        // z along.
        QTest::newRow("a break character left of width / 3 does not count")
            << "abcdefghijklmnopq," + QString(45, 'z') << 60
            << QStringList{"abcdefghijklmnopq,z _", QString(44, 'z')};
        QTest::newRow("a break character at width / 3 counts")
            << "abcdefghijklmnopqrs," + QString(50, 'z') << 60
            << QStringList{"abcdefghijklmnopqrs, _", QString(50, 'z')};
        QTest::newRow("break character at width - 2")
            << QString(57, 'c') + "(" + QString(10, 'd') << 60
            << QStringList{QString(57, 'c') + "( _", QString(10, 'd')};
        // The bracket is character 59, so 19 characters are cut off and the 50 left fit.
        QTest::newRow("a break character past width - 2 does not count")
            << QString(58, 'c') + ")" + QString(10, 'd') << 60
            << QStringList{QString(19, 'c') + " _", QString(39, 'c') + ")" + QString(10, 'd')};
        // Here width / 3 - 1 is negative, yet each cut must take at least one character or the
        // wrapping would never end. The pieces equal those of width 6: one character a cut until
        // four remain.
        QTest::newRow("too narrow a column still advances")
            << QString("abcdefghij") << 2 << QStringList{"a _", "b _", "c _", "d _", "e _", "f _", "ghij"};
    }
    void wrapLine()
    {
        QFETCH(QString, line);
        QFETCH(int, width);
        QFETCH(QStringList, pieces);
        QCOMPARE(PrintLayout::wrapLine(line, width), pieces);
    }

    void everyBreakCharacterEndsAPiece_data()
    {
        QTest::addColumn<QChar>("character");
        // The rows come from the constant itself, so a character added there is tested too.
        for (QChar c : PrintLayout::BreakCharacters)
            QTest::addRow("'%c'", c.toLatin1()) << c;
    }
    void everyBreakCharacterEndsAPiece()
    {
        QFETCH(QChar, character);
        // The character stands at position 31, inside 20 to 58, and the line of 71 is too long to
        // stay whole.
        const QString line = QString(30, 'a') + character + QString(40, 'b');
        QCOMPARE(PrintLayout::wrapLine(line, 60),
                 (QStringList{QString(30, 'a') + character + " _", QString(40, 'b')}));
    }
};

QTEST_APPLESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
