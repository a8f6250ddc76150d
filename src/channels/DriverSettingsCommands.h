#pragma once
// The driver-wide settings beside the channels and the message viewer: the
// "Act as server" box, the log dialog and View Communication Log. The settings
// change the driver settings in memory and set Modified; the next save writes them.

#include <QPointer>
#include <QString>

class Document;
class LogModeDialog;
class UndoHistory;
struct ChannelControls;
struct DriverSettings;

class DriverSettingsCommands {
public:
    // Changes `settings`, each change a step of `history`, and saves `document` when
    // the user says so; reads the server box of `controls` and shows its dialog
    // beside their main window. `loadedLogMode` is the log mode in the file as last
    // read or written.
    DriverSettingsCommands(DriverSettings &settings, UndoHistory &history, Document &document,
                           const ChannelControls &controls, const QString &loadedLogMode)
        : m_settings(settings),
          m_history(history),
          m_document(document),
          m_controls(controls),
          m_loadedLogMode(loadedLogMode)
    {
    }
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

    DriverSettings &m_settings;
    UndoHistory &m_history;
    Document &m_document;
    const ChannelControls &m_controls;
    const QString &m_loadedLogMode;
    QPointer<LogModeDialog> m_formLog;
};
