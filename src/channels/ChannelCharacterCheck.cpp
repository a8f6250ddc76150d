// Characters the configuration file cannot hold. A Windows-1252 file writes "?"
// for any character outside its code page; before a channel with such characters
// is stored, the user is told which ones and decides.
#include "ChannelTool.h"

#include "FocusHelpers.h"
#include "MessageBoxes.h"
#include "ObjectEditor.h"
#include "Windows1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>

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

bool ChannelTool::checkFileCharacters()
{
    // UTF-8 and UTF-16 files hold every character.
    if (m_loadedEncoding != ProfileEncoding::Windows1252)
        return true;
    PaneRecord &pane = m_editor.pane;
    const int type = LookupTypeIndex(m_editor.catalogue, pane[ObjectRecord::Type]);
    const int attributes = type != 0 ? m_editor.catalogue[type].attributeCount : 0;
    QList<int> fields{ObjectRecord::Name, ObjectRecord::Description};
    for (int slot = 1; slot <= std::min(attributes, TypeDef::MaxAttributes); ++slot)
        fields << ObjectRecord::FirstAttribute + slot - 1;

    for (int field : fields) {
        const QString &text = pane[field];
        const QStringList characters = Windows1252::unencodable(text);
        if (characters.isEmpty() || m_acceptedTexts.contains(text))
            continue;
        QString what;
        if (field == ObjectRecord::Name)
            what = QStringLiteral("channel name");
        else if (field == ObjectRecord::Description)
            what = QStringLiteral("description");
        else
            what =
                QLatin1Char('\'')
                + m_editor.catalogue[type].attr[size_t(field - ObjectRecord::FirstAttribute) + 1].shownTitle()
                + QLatin1Char('\'');
        if (MsgOkCancelDefCancel(question(what, characters))) {
            // The same text of the next channel of a selection is not asked again.
            m_acceptedTexts.insert(text);
            continue;
        }
        if (field == ObjectRecord::Name)
            FocusSelectAll(m_controls.attrName);
        else if (field == ObjectRecord::Description)
            FocusSelectAll(m_controls.attrDescription);
        else
            focusRefusedRow(field - ObjectRecord::FirstAttribute + 1);
        return false;
    }
    return true;
}
