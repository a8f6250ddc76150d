/*
 * Turns stored option texts into the four flags and back. The parameterless read loads the tool's
 * settings and hands them to the overload, which takes three options from them and the fourth from
 * the shared settings; write puts each back in the same place. Both directions use the same key
 * constants, so a changed key leaves values saved under the old one unread.
 */
#include "framework/editing/EditorOptions.h"

#include "core/ProductSettings.h"
#include "desktop/messages/MessageBoxes.h"

namespace {
const QString DeleteKey = QStringLiteral("OptionDelete");
const QString PrintDefaultKey = QStringLiteral("OptionPrintDefault");
const QString ChangeSelNextKey = QStringLiteral("OptionChangeSelNext");
const QString MinimizeOnUseKey = QStringLiteral("OptionMinimizeOnUse");
}   // namespace

EditorOptions EditorOptions::read()
{
    return read(readAllToolSettings());
}

EditorOptions EditorOptions::read(const ToolSettings &own)
{
    EditorOptions options;
    options.optionDelete = optionIsOn(own.value(DeleteKey, QStringLiteral("1")));
    options.optionPrintDefault = optionIsOn(own.value(PrintDefaultKey, QStringLiteral("0")));
    options.optionChangeSelNext = optionIsOn(own.value(ChangeSelNextKey, QStringLiteral("0")));
    options.optionMinimizeOnUse = optionIsOn(ReadSharedSetting(MinimizeOnUseKey, QStringLiteral("1")));
    return options;
}

void EditorOptions::write() const
{
    // Both writes run while the argument list is built, so the shared option is written whatever
    // the first write returned.
    noticeSettingsWrites({writeToolSettings({{DeleteKey, optionText(optionDelete)},
                                             {PrintDefaultKey, optionText(optionPrintDefault)},
                                             {ChangeSelNextKey, optionText(optionChangeSelNext)}}),
                          WriteSharedSetting(MinimizeOnUseKey, optionText(optionMinimizeOnUse))});
}
