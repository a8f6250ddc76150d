#pragma once
// The channel layer of the window: what makes the generic editor a channel
// configuration editor. It fills the framework's descriptor and type catalogue,
// reads and writes the driver's configuration file, checks and presents channels,
// and answers the framework's events. The rules themselves (catalogue, file,
// checks, repair) are the config layer's; this layer turns what they find into
// the window's message boxes and moves the focus to what they are about.
//
// Split by concern:
//   ChannelTool.cpp        InitTool, the event hook, list texts, the binding of
//                          the tool's own controls
//   ChannelConfigFile.cpp  ReadConfiguration, WriteConfiguration and the read lock,
//                          kept across saves
//   ChannelPaneChecks.cpp  ValidatePane and the characters the file cannot hold,
//                          asked at apply and once for a paste; the values that
//                          break their rule marked as they are typed
//   ChannelPane.cpp        ShowObject, ApplyPane, type change, Set as default
// The driver-wide settings' commands are a class of their own, DriverSettingsCommands.

#include "channels/ChannelControls.h"
#include "channels/DriverSettingsCommands.h"
#include "config/ConfigurationFile.h"
#include "framework/editing/ToolHooks.h"
#include "framework/window/ToolAccess.h"

#include "model/DriverSettings.h"
#include "model/ObjectRecord.h"
#include "model/ToolDescriptor.h"
#include "model/TypeCatalogue.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

struct ChannelFinding;

namespace Channels {
// The program's title: the caption of its window and of every message box.
inline const QString ToolTitle = QStringLiteral("Zaderadododar Ezaz");
// The mark before the default channel's name in the object list.
inline const QString DefaultMark = QStringLiteral("* ");
}   // namespace Channels

class ChannelTool : public ToolHooks {
public:
    // The print routine of the framework: one labelled line of a printout.
    using LabelledLine = std::function<void(const QString &label, const QString &value)>;

    // Works on the records and through the concerns of `editor`.
    explicit ChannelTool(const ToolAccess &editor);
    ~ChannelTool() override;

    // The window's controls that the tool works with; set before InitTool, whose
    // BindControls ties the tool's own to its operations.
    void setControls(const ChannelControls &controls) { m_controls = controls; }
    const ChannelControls &controls() const { return m_controls; }
    // Where PrintObject and the grid print their lines: the framework's PrintField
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
    ToolEventResult ToolEvent(ToolEventCode code, QString &text) override;
    ToolEventResult objectEvent(ToolEventCode code, int object) override;
    // Control characters refuse the paste; characters the file cannot hold are
    // asked about in one question, in the words of a typed value's.
    bool checkPastedObjects(const QList<ObjectRecord> &objects) override;
    ReadOnlyCause readOnlyCause() const override { return m_readOnlyCause; }
    DocumentComparison comparedWithBefore() const override { return m_comparedWithBefore; }
    QString documentLocation(const QString & /*document*/) const override { return m_file.path(); }
    QString documentFile(const QString & /*document*/) const override { return m_file.path(); }
    bool documentFileChanged() const override { return m_file.changedSinceRead(); }
    void overwriteFileChange() override { m_file.acceptFileAsItIs(); }

    // ---- Configuration file ----
    [[nodiscard]] bool WriteConfiguration();
    const QString &ConfigPath() const { return m_file.path(); }
    // InitTool resolves it; a test may point the tool at another file.
    void setConfigPath(const QString &physicalPath) { m_file.setPath(physicalPath); }
    bool keptHandleOpen() const { return m_file.isHeld(); }
    const QString &LoadedLogMode() const { return m_loadedLogMode; }
    void setLoadedLogMode(const QString &mode) { m_loadedLogMode = mode; }

    // ---- Presentation commands ----
    void typeChange(int entry);
    void enterStep();
    void setAsDefault();
    // The description area under the grid: what the active row's attribute
    // means, or for a channel of an unknown type, that its type is unknown.
    QString attributeHelp() const;
    void showAttributeHelp();
    // Marks each value of the grid that breaks its rule, by the checks that Enter
    // runs, as it stands in its cell: typed, picked or shown.
    void markBrokenValues();
    // The user edited a value in the grid: the marks and the description follow.
    void attributeEdited();
    // The server box, the log dialog and the message viewer.
    DriverSettingsCommands &settingsCommands() { return m_settingsCommands; }

    // What the type field shows: its picked entry, or the text shown in its place.
    QString typeText() const;

    // The attribute row that the last refused value sent the focus to; 0 when the
    // last check refused nothing in the grid.
    int refusedRow() const { return m_refusedRow; }

    // The descriptor as the window reads it: the channel values of the rules and
    // the window's own (title, help file, settings file, grid and print switches).
    static void fillDescriptor(ToolDescriptor &descriptor);

private:
    void setUpGrid();
    void focusRefusedRow(int row);
    // Tells a finding of a channel check in its box, with the focus on the field
    // it is about; false when the channel is not to be stored.
    bool askAbout(const ChannelFinding &finding);
    void focusField(int field);
    // Asks about characters the file cannot hold in the fields the change of
    // object `index` touches (every field of a new object, index 0), field by
    // field, and stores what was accepted; false when the user goes back to the
    // field.
    bool checkFileCharacters(int index);
    // Stores the pane's texts that a paste's question accepted as accepted.
    void storeAcceptedTexts();
    void printObject(int index);
    void printAttributes(int index, int type);
    void showServerState(const QString &value);
    void showTextField(int field, QWidget *control);
    void readTextField(int field, QWidget *control);
    void showTypeText(const QString &text);

    ToolAccess m_editor;
    ChannelControls m_controls;
    LabelledLine m_print;

    ConfigurationFile m_file;
    // Why the last read gave read-only access when editing was asked for.
    ReadOnlyCause m_readOnlyCause = ReadOnlyCause::Editable;
    DocumentComparison m_comparedWithBefore = DocumentComparison::Unknown;
    QString m_loadedLogMode;
    int m_refusedRow = 0;
    // Set from the first pasted object of Paste, Paste Special or Duplicate to
    // the end of the command.
    bool m_pasting = false;
    // The names of the channels last shown in the pane.
    QString m_shownChannels;
    // Texts the user agreed to store with characters the file cannot hold.
    QSet<QString> m_acceptedTexts;
    DriverSettingsCommands m_settingsCommands{m_editor.settings, m_editor.history, m_editor.document,
                                              m_controls, m_loadedLogMode};
    // The context of the connections that BindControls makes: they end with the
    // tool.
    QObject m_bindings;
};
