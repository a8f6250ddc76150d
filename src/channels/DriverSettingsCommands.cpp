// The server setting, the log dialog and the message viewer.
#include "channels/DriverSettingsCommands.h"

#include "channels/ChannelControls.h"
#include "channels/LogModeDialog.h"
#include "config/ChannelCatalogue.h"
#include "core/SharedTexts.h"
#include "desktop/DialogPlacement.h"
#include "desktop/ProgramStart.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/document/Document.h"
#include "framework/editing/UndoHistory.h"

#include <QCheckBox>

namespace {

const QString MessageViewer = QStringLiteral("Prod:\\System\\VoduRiv.exe");
const QString MessageViewerArguments = QStringLiteral("B=Debug Info=All");

}   // namespace

DriverSettingsCommands::~DriverSettingsCommands()
{
    // The window owns the dialog once it has been shown beside it, and may be
    // gone already; otherwise it is ours.
    delete m_formLog.data();
}

LogModeDialog *DriverSettingsCommands::formLog() const
{
    return m_formLog;
}

void DriverSettingsCommands::serverSetting()
{
    QCheckBox *box = m_controls.paraServer;
    if (!box)
        return;
    // Grey comes only from a file that holds "..."; from there a click leaves it
    // for good, and further clicks toggle between unchecked and checked.
    box->setTristate(false);
    UndoHistory::Step step(m_history, QStringLiteral("Act as Server"));
    QString &value = settingValue(m_settings, DriverSetting::Server);
    switch (box->checkState()) {
    case Qt::Checked: value = QStringLiteral("Yes"); break;
    case Qt::PartiallyChecked: value = MixedValue; break;
    case Qt::Unchecked: value = QStringLiteral("No"); break;
    }
}

void DriverSettingsCommands::logCommunicationCommand()
{
    QWidget *mainWindow = m_controls.mainWindow;
    if (!m_formLog)
        m_formLog = new LogModeDialog(mainWindow);
    m_formLog->showLogMode(settingValue(m_settings, DriverSetting::LogMode));
    const int result = ShowModalBeside(*m_formLog, mainWindow);
    if (result != QDialog::Accepted && result != LogModeDialog::ViewLogResult)
        return;
    applyLogMode();
    if (result == LogModeDialog::ViewLogResult)
        viewLogCommand();
}

void DriverSettingsCommands::applyLogMode()
{
    QString &value = settingValue(m_settings, DriverSetting::LogMode);
    // A mode that differs from the one set in letter case only is no change.
    if (value.compare(m_formLog->logMode(), Qt::CaseInsensitive) == 0) {
        value = m_formLog->logMode();
        return;
    }
    UndoHistory::Step step(m_history, QStringLiteral("Log Communication"));
    value = m_formLog->logMode();
}

void DriverSettingsCommands::viewLogCommand()
{
    if (settingValue(m_settings, DriverSetting::LogMode).compare(m_loadedLogMode, Qt::CaseInsensitive) != 0) {
        const MessageButton answer =
            MsgYesNoCancel(QStringLiteral("You have changed the 'Log Communication' setting. ")
                           + QStringLiteral("You must save the configuration of this tool, for the change "
                                            "to take place.")
                           + CrLf + CrLf + QStringLiteral("Do you wish to save now?"));
        if (answer != MessageButton::Yes && answer != MessageButton::No)
            return;
        // A save refused or failed does not keep the viewer from starting.
        if (answer == MessageButton::Yes)
            m_document.SaveCommand();
    }
    StartProgram(MessageViewer, MessageViewerArguments);
}
