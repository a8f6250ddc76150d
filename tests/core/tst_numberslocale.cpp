// Whole numbers typed with the decimal comma of a user whose locale writes
// 1.234,5; the plain decimal point keeps working.
#include "core/NumberReading.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

class TestNumbersLocale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip here skips the whole class, since the expected values hold only where the comma
        // is the decimal separator.
        if (QLocale::system().decimalPoint() != QLatin1String(","))
            QSKIP("the system locale could not be set to one with a decimal comma");
    }

    void readsBothSeparators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("value");
        QTest::newRow("locale comma") << "9600,5" << true << 9600;
        // A half goes to the even neighbour: 9601,5 becomes 9602, while 9600,5 above becomes 9600
        // and not 9601.
        QTest::newRow("locale comma, up to even") << "9601,5" << true << 9602;
        QTest::newRow("grouping refused, not read as 9.6") << "9.600" << false << 0;
        QTest::newRow("point is the group separator here") << "2.5" << false << 0;
        QTest::newRow("grouping with comma") << "1.234,5" << false << 0;
        QTest::newRow("plain") << "115200" << true << 115200;
    }
    void readsBothSeparators()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(int, value);
        const auto number = readWholeNumber(text);
        QCOMPARE(bool(number), reads);
        // A refused text leaves the optional empty, so it must not be dereferenced; the 0 in those
        // rows is not compared.
        if (reads)
            QCOMPARE(*number, value);
    }
};

int main(int argc, char **argv)
{
    // Set before the application object exists, because Qt takes the locale from the environment
    // when it starts; this is why the test has its own main(). LC_ALL overrides LANG and the other
    // LC_ variables.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    TestNumbersLocale test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_numberslocale.moc"
