#pragma once
// The channel layer: what makes the generic editor a channel configuration editor.
// It fills the framework's descriptor and type catalogue, reads and writes the
// driver's configuration file, checks and presents channels, and answers the
// framework's events.
//
// Split by concern:
//   ChannelCatalogue.cpp   descriptor, driver-setting keys, type catalogue, InitTool
//   ChannelTool.cpp        the event hook, list texts, the control binding
//   ChannelConfigFile.cpp  ReadConfiguration, WriteConfiguration and the read lock,
//                          kept across saves
//   ChannelValidation.cpp  ValidatePane
//   ChannelCharacterCheck.cpp  characters the file cannot hold, asked at apply
//   ChannelPane.cpp        ShowObject, ApplyPane, type change, Set as default
// The driver-wide settings' commands are a class of their own, DriverSettingsCommands.

#include "ChannelControls.h"
#include "DriverSettingsCommands.h"
#include "FileHandle.h"
#include "ProfileTree.h"
#include "ToolHooks.h"

#include "DriverSettings.h"
#include "ObjectRecord.h"
#include "ToolDescriptor.h"
#include "TypeCatalogue.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class ObjectEditor;

class ChannelTool : public ToolHooks {
public:
    // The print routine of the framework: one labelled line of a printout.
    using LabelledLine = std::function<void(const QString &label, const QString &value)>;

    explicit ChannelTool(ObjectEditor &editor);
    ~ChannelTool() override;

    // The window's controls; set before InitTool (BindControls hands them on).
    void setControls(const ChannelControls &controls) { m_controls = controls; }
    const ChannelControls &controls() const { return m_controls; }
    // Where event 11 and the grid print their lines: the framework's PrintField
    // unless set otherwise.
    void setLabelledLine(LabelledLine print) { m_print = std::move(print); }

    // ---- Hooks ----
    void InitTool() override;
    void BindControls() override;
    QString ObjectListText(int index) const override;
    bool ReadConfiguration(const QString &document, bool &readOnly) override;
    void ShowObject() override;
    bool ApplyPane(int index) override;
    bool ValidatePane(int index) override;
    int ToolEvent(ToolEventCode code, QString &text) override;

    // ---- Configuration file ----
    bool WriteConfiguration();
    const QString &ConfigPath() const { return m_configPath; }
    // InitTool resolves it; a test may point the tool at another file.
    void setConfigPath(const QString &physicalPath) { m_configPath = physicalPath; }
    bool keptHandleOpen() const { return m_keptHandle.isOpen(); }
    const QString &LoadedLogMode() const { return m_loadedLogMode; }
    void setLoadedLogMode(const QString &mode) { m_loadedLogMode = mode; }

    // ---- Presentation commands ----
    void typeChange(int entry);
    void enterStep();
    void setAsDefault();
    // The server box, the log dialog and the message viewer.
    DriverSettingsCommands &settingsCommands() { return m_settingsCommands; }

    // What the type field shows: its picked entry, or the text shown in its place.
    QString typeText() const;

    // The attribute row that the last refused value sent the focus to; 0 when the
    // last check refused nothing in the grid.
    int refusedRow() const { return m_refusedRow; }

    // Filling of the shared records (InitTool's steps, usable on their own).
    static void fillDescriptor(ToolDescriptor &descriptor);
    static void fillDriverSettingKeys(DriverSettings &settings);
    static void buildTypeCatalogue(TypeCatalogue &catalogue);

private:
    void releaseFile();
    bool holdFileForWrite(QString &reason, bool &created);
    void setUpGrid();
    void focusRefusedRow(int row);
    bool checkNameField(PaneRecord &pane);
    bool checkSerialChannel(PaneRecord &pane, int type);
    bool checkNetworkChannel(PaneRecord &pane);
    bool rangeCheck(PaneRecord &pane, int slot, int low, int high, const QString &message);
    // Asks about characters the file cannot hold, field by field; false when the
    // user goes back to the field.
    bool checkFileCharacters();
    void printObject(int index);
    void printAttributes(int index, int type);
    bool fileChangedSinceRead();
    void showServerState(const QString &value);
    void showTextField(int field, QWidget *control);
    void readTextField(int field, QWidget *control);
    void showTypeText(const QString &text);

    ObjectEditor &m_editor;
    ChannelControls m_controls;
    LabelledLine m_print;

    QString m_configPath;
    FileHandle m_keptHandle;
    QString m_loadedLogMode;
    // What the file held when it was last read or written, to notice a change made
    // behind the lock's back (the lock is advisory).
    std::optional<QByteArray> m_loadedDigest;
    ProfileEncoding m_loadedEncoding = ProfileEncoding::Windows1252;
    // Channels of the last read that did not fit into the object list.
    int m_unreadChannels = 0;
    int m_refusedRow = 0;
    // The names of the channels last shown in the pane.
    QString m_shownChannels;
    // Texts the user agreed to store with characters the file cannot hold.
    QSet<QString> m_acceptedTexts;
    DriverSettingsCommands m_settingsCommands{*this, m_editor};
};
