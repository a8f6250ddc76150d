// What the rules say an attribute allows (the script tool's keys list tells it)
// held to what the checks do: a number passes at both ends of its range and is
// refused beyond them, a serial port or an address beyond its range is a
// question, and an attribute without a rule is not checked.
#include "config/ChannelCatalogue.h"
#include "config/ChannelValidation.h"

#include <QTest>

namespace {

// The findings of a channel of the type with the one attribute set.
QList<ChannelFinding> findingsWith(ChannelType type, int slot, const QString &value)
{
    const TypeCatalogue catalogue = channelTypeCatalogue();
    ObjectRecord record;
    record[ObjectRecord::Name] = QStringLiteral("Checked");
    record[ObjectRecord::Type] = typeDef(catalogue, type).key;
    record.attribute(slot) = value;
    return checkChannel(record, catalogue).findings;
}

}   // namespace

class TestAttributeRules : public QObject {
    Q_OBJECT
private slots:
    void rulesAreWhatTheChecksDo_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("slot");
        const TypeCatalogue catalogue = channelTypeCatalogue();
        for (int type = 1; type <= TypeCatalogue::Count; ++type) {
            for (int slot = 1; slot <= catalogue[type].attributeCount; ++slot)
                QTest::newRow(qPrintable(catalogue[type].key + QLatin1Char(' ')
                                         + catalogue[type].attr.at(size_t(slot)).key))
                    << type << slot;
        }
    }
    void rulesAreWhatTheChecksDo()
    {
        QFETCH(int, type);
        QFETCH(int, slot);
        const ChannelType kind = ChannelType(type);
        const AttributeRule rule = attributeRule(kind, slot);
        const auto passes = [&](const QString &value) { return findingsWith(kind, slot, value).isEmpty(); };
        // A value beyond the rule: found on its field, refused or asked about.
        const auto found = [&](const QString &value, bool question) {
            const QList<ChannelFinding> findings = findingsWith(kind, slot, value);
            return findings.size() == 1 && findings.first().field == ObjectRecord::attributeField(slot)
                   && findings.first().mayAccept == question;
        };
        switch (rule.kind) {
        case AttributeRule::Kind::WholeNumber:
            QVERIFY(rule.low < rule.high);
            QVERIFY(passes(QString::number(rule.low)));
            QVERIFY(passes(QString::number(rule.high)));
            QVERIFY(found(QString::number(rule.low - 1), false));
            QVERIFY(found(QString::number(rule.high + 1), false));
            break;
        case AttributeRule::Kind::SerialPort:
            QVERIFY(passes(QStringLiteral("Com") + QString::number(rule.low)));
            QVERIFY(passes(QStringLiteral("Com") + QString::number(rule.high)));
            QVERIFY(found(QStringLiteral("Com") + QString::number(rule.low - 1), true));
            QVERIFY(found(QStringLiteral("Com") + QString::number(rule.high + 1), true));
            break;
        case AttributeRule::Kind::Host:
            QVERIFY(passes(QStringLiteral("plant-north")));
            QVERIFY(passes(QStringLiteral("10.0.0.") + QString::number(rule.high)));
            QVERIFY(found(QStringLiteral("10.0.0.") + QString::number(rule.high + 1), true));
            break;
        case AttributeRule::Kind::Text: QVERIFY(passes(QStringLiteral("anything at all"))); break;
        }
    }
};

QTEST_GUILESS_MAIN(TestAttributeRules)
#include "tst_attributerules.moc"
