#pragma once
// The driver-wide settings beside the channels and the message viewer: the
// "Act as server" box, the log dialog and View Communication Log. The settings
// change the driver settings in memory and set Modified; the next save writes them.

#include <QPointer>
#include <QString>

class ChannelTool;
class LogModeDialog;
class ObjectEditor;

class DriverSettingsCommands {
public:
    DriverSettingsCommands(ChannelTool &tool, ObjectEditor &editor) : m_tool(tool), m_editor(editor) { }
    ~DriverSettingsCommands();
    DriverSettingsCommands(const DriverSettingsCommands &) = delete;
    DriverSettingsCommands &operator=(const DriverSettingsCommands &) = delete;

    // A click on CtrlParaServer: the box's new state becomes "IncomingTCPIP".
    void serverSetting();
    // MenuLogCommunication: the log dialog; OK and View Log apply its list.
    void logCommunicationCommand();
    // MenuViewLog and the dialog's View Log: offers to save a changed log mode
    // first, since the driver works with the one in the file, then starts the
    // message viewer.
    void viewLogCommand();

    // The log dialog, loaded on first use and only hidden afterwards; null before.
    LogModeDialog *formLog() const;

private:
    void applyLogMode();

    ChannelTool &m_tool;
    ObjectEditor &m_editor;
    QPointer<LogModeDialog> m_formLog;
};
