#include "EditorOptions.h"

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
    options.optionDelete = OptionIsOn(ReadToolSetting(DeleteKey, QStringLiteral("1")));
    options.optionPrintDefault = OptionIsOn(ReadToolSetting(PrintDefaultKey, QStringLiteral("0")));
    options.optionChangeSelNext = OptionIsOn(ReadToolSetting(ChangeSelNextKey, QStringLiteral("0")));
    options.optionMinimizeOnUse = OptionIsOn(ReadSharedSetting(MinimizeOnUseKey, QStringLiteral("1")));
    return options;
}

void EditorOptions::write() const
{
    WriteToolSetting(DeleteKey, OptionText(optionDelete));
    WriteToolSetting(PrintDefaultKey, OptionText(optionPrintDefault));
    WriteToolSetting(ChangeSelNextKey, OptionText(optionChangeSelNext));
    WriteSharedSetting(MinimizeOnUseKey, OptionText(optionMinimizeOnUse));
}
