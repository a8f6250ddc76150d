#include "framework/help/HelpCommands.h"

#include "core/LogicalPaths.h"
#include "core/NumberReading.h"
#include "core/ProductSettings.h"
#include "core/SharedTexts.h"
#include "desktop/WaitCursor.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/editing/ToolLink.h"
#include "framework/help/AboutTexts.h"
#include "framework/help/HelpDate.h"
#include "framework/help/HelpViewer.h"
#include "model/ToolDescriptor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QWidget>

namespace {

const QString HelpDateKey = QStringLiteral("HelpDate");
// Days the help waits before it opens by itself again.
constexpr int HelpInterval = 50;
constexpr quint32 HelpFilePathFlags = 0x80000000;

}   // namespace

HelpCommands::HelpCommands(const ToolDescriptor &descriptor, Controls controls, const ToolLink &tool)
    : m_descriptor(descriptor), m_controls(controls), m_tool(tool)
{
}

HelpCommands::~HelpCommands() = default;

QString HelpCommands::helpFile()
{
    // Resolved once; the start-up's automatic help is the first to ask.
    if (!m_helpFileResolved) {
        const QString logical = m_descriptor.helpFile;
        m_helpFile = logical.isEmpty() ? QString() : PhysicalPath(logical, HelpFilePathFlags);
        m_helpFileResolved = true;
    }
    return m_helpFile;
}

bool HelpCommands::CreateHelpObject()
{
    if (!m_helpObject) {
        m_helpObject = std::make_unique<HelpViewer>();
        // The viewer belongs to the program and carries its icon.
        if (const QWidget *window = m_controls.mainWindow)
            m_helpObject->setWindowIcon(window->windowIcon());
    }
    return true;
}

void HelpCommands::HelpCommand()
{
    const QString file = helpFile();
    if (file.isEmpty()) {
        MsgNotice(QStringLiteral("There is no help available."));
        return;
    }
    if (!m_helpObject) {
        if (!CreateHelpObject())
            return;
        // A help the user opened does not come back by itself unless the user
        // asks for that in the viewer.
        m_helpObject->setAutoShow(false);
    }
    m_helpObject->showHelpFile(file);
}

void HelpCommands::AboutCommand()
{
    QString caption, text;
    {
        WaitCursor hourglass;
        const QString title = m_descriptor.toolTitle;
        text = aboutText(title, ProgramVersion::current());
        caption = QStringLiteral("About ") + title;
    }
    ShowInfoBox(caption, text);
}

void HelpCommands::RevisionsCommand()
{
    QString caption, text;
    {
        WaitCursor hourglass;
        QString libraryText;
        LibraryRevisionRecord record;
        const bool known = LibraryRevision(libraryText, record);
        QString libraryPart = libraryRevisionPart(known, record);
        m_tool.event(ToolEventCode::Revisions, libraryPart);
        const QString title = m_descriptor.toolTitle;
        const QString revision = ProgramRevision(ProgramVersion::current(),
                                                 executableDate(QCoreApplication::applicationFilePath()));
        text = revisionsText(title, revision, libraryPart);
        caption = QStringLiteral("Revisions ") + title;
    }
    ShowInfoBox(caption, text);
}

void HelpCommands::ShowInfoBox(const QString &caption, const QString &text)
{
    QWidget *owner = m_controls.mainWindow;
    showInformation(caption, text, owner ? owner->windowIcon() : QIcon(), owner);
}

bool HelpCommands::helpDue(const ToolSettings &saved) const
{
    if (m_descriptor.helpFile.isEmpty())
        return false;
    const double helpDate = readLeadingNumber(saved.value(HelpDateKey, QStringLiteral("0")));
    return HelpDate::dayNumber(QDateTime::currentDateTime()) > helpDate;
}

void HelpCommands::showAutomaticHelp()
{
    const QString file = helpFile();
    // A missing help file is reported when the user asks for the help, not at
    // every start before the window appears.
    if (file.isEmpty() || !QFileInfo(file).isFile() || !CreateHelpObject())
        return;
    m_helpObject->setAutoShow(true);
    m_helpObject->showHelpFile(file);
}

void HelpCommands::recordHelpDate()
{
    if (!m_descriptor.helpFile.isEmpty()) {
        const bool again = m_helpObject && m_helpObject->autoShow();
        const WriteResult written =
            WriteToolSetting(HelpDateKey, again ? QStringLiteral("0")
                                                : HelpDate::dayNumberText(
                                                    QDateTime::currentDateTime().addDays(HelpInterval)));
        // A settings file that cannot be written (a full disk) is left as it was, and
        // said so, as is what the write found beside it.
        noticeSettingsWrites({written});
    }
    m_helpObject.reset();
}

void HelpCommands::hideHelp()
{
    if (m_helpObject)
        m_helpObject->hide();
}
