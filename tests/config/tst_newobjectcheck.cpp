// The checks of an object about to be added, which the window and the script
// tool both run: room in the list, then a free name, each finding with the
// message the user reads.
#include "config/NewObjectCheck.h"
#include "model/ObjectList.h"

#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<NewObjectFindingCode>)

namespace {

const QString Kind = QStringLiteral("Communication Channel");

// The names a list holds, compared as the editor compares them.
NameIsTaken takenIn(const QStringList &names)
{
    return [names](const QString &name) { return names.contains(name, Qt::CaseInsensitive); };
}

}   // namespace

class TestNewObjectCheck : public QObject {
    Q_OBJECT
private slots:
    void findsWhatStandsInTheWay_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<NewObjectFindingCode>>("code");
        QTest::addColumn<QString>("message");
        const std::optional<NewObjectFindingCode> none;
        const QString full =
            QStringLiteral("Can not add more Communication Channels. The maximum number of Communication "
                           "Channels is 100.");
        QTest::newRow("free") << 2 << "Spare" << none << QString();
        QTest::newRow("one place left") << ObjectList::Capacity - 1 << "Spare" << none << QString();
        QTest::newRow("taken") << 2 << "Main" << std::optional(NewObjectFindingCode::NameTaken)
                               << "The Communication Channel Main already exists.";
        // The name as it was asked for, whatever the letter case of the one that has it.
        QTest::newRow("taken in other letter case")
            << 2 << "mAIN" << std::optional(NewObjectFindingCode::NameTaken)
            << "The Communication Channel mAIN already exists.";
        QTest::newRow("full") << ObjectList::Capacity << "Spare"
                              << std::optional(NewObjectFindingCode::ListFull) << full;
        // A full list is told first, whatever the name.
        QTest::newRow("full and taken")
            << ObjectList::Capacity << "Main" << std::optional(NewObjectFindingCode::ListFull) << full;
    }
    void findsWhatStandsInTheWay()
    {
        QFETCH(int, count);
        QFETCH(QString, name);
        QFETCH(std::optional<NewObjectFindingCode>, code);
        QFETCH(QString, message);
        const std::optional<NewObjectFinding> found =
            checkNewObject(count, name, Kind, takenIn({QStringLiteral("Main"), QStringLiteral("Net")}));
        QCOMPARE(found.has_value(), code.has_value());
        if (!found)
            return;
        QCOMPARE(found->code, *code);
        QCOMPARE(found->message, message);
        QCOMPARE(found->name, code == NewObjectFindingCode::NameTaken ? name : QString());
    }

    // Each half alone, as the window runs them: room before a name is proposed,
    // the name after.
    void eachCheckAlone()
    {
        QVERIFY(!checkRoomForObject(ObjectList::Capacity - 1, Kind));
        QCOMPARE(checkRoomForObject(ObjectList::Capacity, QStringLiteral("Route"))->message,
                 QStringLiteral("Can not add more Routes. The maximum number of Routes is 100."));
        QVERIFY(!checkNameIsFree(QStringLiteral("Spare"), Kind, takenIn({QStringLiteral("Main")})));
        QCOMPARE(checkNameIsFree(QStringLiteral("main"), QStringLiteral("Route"),
                                 takenIn({QStringLiteral("Main")}))
                     ->message,
                 QStringLiteral("The Route main already exists."));
    }
};

QTEST_GUILESS_MAIN(TestNewObjectCheck)
#include "tst_newobjectcheck.moc"
