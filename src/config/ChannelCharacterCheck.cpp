// Which fields of a channel hold characters the configuration file cannot hold,
// and which hold control characters no file may hold.
#include "config/ChannelCharacterCheck.h"

#include "core/Utf8.h"
#include "core/Windows1252.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace {

// A character below the blank other than tab, and DEL: a NUL ends the value for
// the driver, a line break would end the line.
bool isControlCharacter(QChar c)
{
    return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F;
}

// "Ω (U+03A9)": the character as typed and by number, since a mark is not seen
// on its own; a control character by its number alone ("U+0000"); a byte a UTF-8
// file held that is no UTF-8 as that byte ("byte E9 (not UTF-8)").
QString characterNames(const QStringList &characters)
{
    QStringList names;
    for (const QString &character : characters) {
        const std::optional<unsigned char> byte = Utf8::keptByte(character.at(0));
        if (byte && character.size() == 1) {
            names << QStringLiteral("byte ") + QString::number(*byte, 16).toUpper()
                         + QStringLiteral(" (not UTF-8)");
            continue;
        }
        const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                                    : char32_t(character.at(0).unicode());
        const QString number =
            QStringLiteral("U+") + QStringLiteral("%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        if (character.size() == 1 && isControlCharacter(character.at(0)))
            names << number;
        else
            names << character + QStringLiteral(" (") + number + QLatin1Char(')');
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

QString refusal(const QString &field, const QStringList &characters)
{
    return QStringLiteral("The ") + field + QStringLiteral(" contains control characters, ")
           + QStringLiteral("which the configuration file can not hold: ") + characterNames(characters)
           + QStringLiteral(". Remove them first.");
}

// The control characters of `text`, each once, in the order they first occur.
QStringList controlCharacters(const QString &text)
{
    QStringList found;
    for (const QChar c : text) {
        if (isControlCharacter(c) && !found.contains(QString(c)))
            found << QString(c);
    }
    return found;
}

// One finding for each of the channel's name, description and attributes of its
// type whose text holds characters `select` picks, worded by `say`.
QList<ChannelFinding> fieldsHolding(const ObjectRecord &channel, const TypeCatalogue &catalogue,
                                    const std::function<QStringList(const QString &)> &select,
                                    const std::function<QString(const QString &, const QStringList &)> &say,
                                    ChannelFindingCode code, bool mayAccept,
                                    const ObjectRecord *before = nullptr)
{
    QList<ChannelFinding> findings;
    const TypeDef &type = catalogue[LookupTypeIndex(catalogue, channel[ObjectRecord::Type])];
    QList<int> fields{ObjectRecord::Name, ObjectRecord::Description};
    for (int slot = 1; slot <= std::min(type.attributeCount, TypeDef::MaxAttributes); ++slot)
        fields << ObjectRecord::attributeField(slot);

    for (int field : fields) {
        if (before && (*before)[field] == channel[field])
            continue;
        const QStringList characters = select(channel[field]);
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
        finding.code = code;
        finding.message = say(what, characters);
        finding.channel = channel[ObjectRecord::Name];
        finding.field = field;
        finding.mayAccept = mayAccept;
        findings << finding;
    }
    return findings;
}

}   // namespace

QList<ChannelFinding> unencodableFields(const ObjectRecord &channel, const TypeCatalogue &catalogue,
                                        ProfileEncoding encoding, const ObjectRecord *before)
{
    std::function<QStringList(const QString &)> select;
    if (encoding == ProfileEncoding::Windows1252)
        select = Windows1252::unencodable;
    else if (encoding == ProfileEncoding::Utf8Bom)
        select = [](const QString &text) { return Utf8::unencodable(text); };
    else
        return {};
    return fieldsHolding(channel, catalogue, select, question, ChannelFindingCode::UnencodableCharacters,
                         true, before);
}

QString acceptedText(const QString &text, ProfileEncoding encoding)
{
    if (encoding != ProfileEncoding::Utf8Bom)
        return text;
    return Utf8::unpairedReplaced(text);
}

QList<ChannelFinding> controlCharacterFields(const ObjectRecord &channel, const TypeCatalogue &catalogue)
{
    return fieldsHolding(channel, catalogue, controlCharacters, refusal,
                         ChannelFindingCode::ControlCharacters, false);
}

QList<ChannelFinding> outerBlankFields(const ObjectRecord &channel, const TypeCatalogue &catalogue)
{
    // The value as saved stands for the "characters" found: the message gives it.
    const auto trimmedIfBlanked = [](const QString &text) {
        const QString trimmed = text.trimmed();
        return trimmed.size() == text.size() ? QStringList() : QStringList{trimmed};
    };
    const auto notice = [](const QString &field, const QStringList &saved) {
        return QStringLiteral("The ") + field
               + QStringLiteral(" begins or ends with blanks, which the configuration file does not keep: "
                                "it is saved as \"")
               + saved.first() + QStringLiteral("\".");
    };
    return fieldsHolding(channel, catalogue, trimmedIfBlanked, notice, ChannelFindingCode::OuterBlanks, true);
}
