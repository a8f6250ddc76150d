#include "EditorOptions.h"

#include "MessageBoxes.h"
#include "ProductSettings.h"

namespace {
const QString DeleteKey = QStringLiteral("OptionDelete");
const QString PrintDefaultKey = QStringLiteral("OptionPrintDefault");
const QString ChangeSelNextKey = QStringLiteral("OptionChangeSelNext");
const QString MinimizeOnUseKey = QStringLiteral("OptionMinimizeOnUse");
}   // namespace

EditorOptions EditorOptions::read()
{
    EditorOptions options;
    const std::vector<QString> own = readToolSettings({{DeleteKey, QStringLiteral("1")},
                                                       {PrintDefaultKey, QStringLiteral("0")},
                                                       {ChangeSelNextKey, QStringLiteral("0")}});
    options.optionDelete = optionIsOn(own[0]);
    options.optionPrintDefault = optionIsOn(own[1]);
    options.optionChangeSelNext = optionIsOn(own[2]);
    options.optionMinimizeOnUse = optionIsOn(ReadSharedSetting(MinimizeOnUseKey, QStringLiteral("1")));
    return options;
}

void EditorOptions::write() const
{
    // Both writes are carried out whatever the first one returns, and their results are reported
    // together.
    noticeSettingsWrites({writeToolSettings({{DeleteKey, optionText(optionDelete)},
                                             {PrintDefaultKey, optionText(optionPrintDefault)},
                                             {ChangeSelNextKey, optionText(optionChangeSelNext)}}),
                          WriteSharedSetting(MinimizeOnUseKey, optionText(optionMinimizeOnUse))});
}
