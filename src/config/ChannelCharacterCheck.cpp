// Which fields of a channel hold characters the configuration file cannot hold.
#include "ChannelCharacterCheck.h"

#include "Windows1252.h"

#include <QStringList>
#include <algorithm>

namespace {

// "Ω (U+03A9)": the character as typed and by number, since a mark or a control
// character is not seen on its own.
QString characterNames(const QStringList &characters)
{
    QStringList names;
    for (const QString &character : characters) {
        const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                                    : char32_t(character.at(0).unicode());
        names << character + QStringLiteral(" (U+")
                     + QStringLiteral("%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper()
                     + QLatin1Char(')');
    }
    return names.join(QStringLiteral(", "));
}

QString question(const QString &field, const QStringList &characters)
{
    return QStringLiteral("The ") + field
           + QStringLiteral(" contains characters that the configuration file ")
           + QStringLiteral("can not hold: ") + characterNames(characters)
           + QStringLiteral(". They will be saved as \"?\".");
}

}   // namespace

QList<ChannelFinding> unencodableFields(const ObjectRecord &channel, const TypeCatalogue &catalogue,
                                        ProfileEncoding encoding)
{
    QList<ChannelFinding> findings;
    if (encoding != ProfileEncoding::Windows1252)
        return findings;
    const TypeDef &type = catalogue[LookupTypeIndex(catalogue, channel[ObjectRecord::Type])];
    QList<int> fields{ObjectRecord::Name, ObjectRecord::Description};
    for (int slot = 1; slot <= std::min(type.attributeCount, TypeDef::MaxAttributes); ++slot)
        fields << ObjectRecord::attributeField(slot);

    for (int field : fields) {
        const QStringList characters = Windows1252::unencodable(channel[field]);
        if (characters.isEmpty())
            continue;
        QString what;
        if (field == ObjectRecord::Name)
            what = QStringLiteral("channel name");
        else if (field == ObjectRecord::Description)
            what = QStringLiteral("description");
        else
            what = QLatin1Char('\'') + type.attr.at(size_t(ObjectRecord::attributeSlot(field))).shownTitle()
                   + QLatin1Char('\'');
        ChannelFinding finding;
        finding.code = ChannelFindingCode::UnencodableCharacters;
        finding.message = question(what, characters);
        finding.channel = channel[ObjectRecord::Name];
        finding.field = field;
        finding.mayAccept = true;
        findings << finding;
    }
    return findings;
}
