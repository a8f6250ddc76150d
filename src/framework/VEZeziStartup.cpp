// Start-up and shutdown: the load of the main window, the placement and the first
// document, the save question at a close request, the program's end, and the
// start of companion programs.
#include "framework/VEZeziStartup.h"

#include "framework/VEZezi.h"
#include "lib/GenSub1.h"
#include "lib/TAVlibDLL.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>

namespace {

const QString HelpDateKey = QStringLiteral("HelpDate");
const QString DocumentOption = QStringLiteral("D");
const QString WindowOption = QStringLiteral("W");
// Days the help waits before it opens by itself again.
constexpr int HelpInterval = 50;

// The hourglass for the life of the object; the pointer found is restored.
struct Hourglass {
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace

void VEZeziStartup::StartUp(const QString &commandLine)
{
    Hourglass hourglass;
    InitFramework(commandLine);
    if (ToolHooks *tool = m_ezi.tool())
        tool->InitTool();
    StartEditor();
}

void VEZeziStartup::InitFramework(const QString &commandLine)
{
    // The records and the shared constants exist with the framework's object.
    TAVlibRegister(QCoreApplication::applicationName());
    m_commandLine = TAVintpReadCmdLineString(commandLine);
}

void VEZeziStartup::StartEditor()
{
    SetToolSettingsLocation(m_ezi.descriptor.settingsFile, m_ezi.descriptor.toolTitle);
    // The saved window size and the options are restored by the window layout.
    PlaceAtRandom(m_window);
    FitOnScreen(m_window);
    if (m_ezi.controls.statusLine)
        m_ezi.controls.statusLine->setVisible(false);
    m_ezi.SetEditMode(EditMode::New);

    m_ezi.documentPath = m_ezi.descriptor.documentFile;
    // An empty value names no document at all; it is taken as if the option
    // were not given rather than opening the file under an empty name.
    if (const auto document = m_commandLine.entry(DocumentOption); document && !document->isEmpty())
        m_ezi.documentPath = *document == QLatin1String(" ") ? MixedValue : PhysicalPath(*document, 0);

    if (m_ezi.documentPath != MixedValue) {
        bool readOnly = false;
        // Another instance may have taken over: the program has ended then, and
        // there is nothing left to close.
        if (!m_ezi.OpenDocument(m_ezi.documentPath, readOnly) && !m_ended)
            m_ezi.CloseDocument();
    } else {
        m_ezi.CloseDocument();
    }
    if (m_ended)
        return;

    // The help object opens the help file by itself while the help date has
    // passed; the help command shows it when it exists.
    m_helpDueAtStart = HelpDue();
}

bool VEZeziStartup::CloseQuery()
{
    if (m_ezi.AskToSave() == 0)
        return true;
    m_ezi.modified = false;
    return false;
}

void VEZeziStartup::ExitCommand()
{
    if (m_window)
        m_window->close();
}

void VEZeziStartup::EndProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    if (ToolHooks *tool = m_ezi.tool()) {
        QString none;
        tool->ToolEvent(ToolEventCode::Unload, none);
    }
    // No help object has been created in this run: the help waits its interval.
    if (!m_ezi.descriptor.helpFile.isEmpty())
        WriteToolSetting(HelpDateKey, DayNumberText(QDateTime::currentDateTime().addDays(HelpInterval)));
    RaiseCallingWindow();
    TAVlibPrepareShutdown();
    m_commandLine = CommandLine();
    TAVlibShutdown();
    QCoreApplication::quit();
}

bool VEZeziStartup::StartCompanion(const QString &program, const QString &arguments)
{
    if (m_ezi.AskToSave() == 0)
        return false;
    const QString windowId = m_window ? QString::number(m_window->winId()) : QString();
    const QString commandLine = arguments + QStringLiteral(" /W=\"") + windowId + QLatin1Char('"');
    Hourglass hourglass;
    StartProgram(program, commandLine);
    if (m_window && OptionIsOn(ReadSharedSetting(QStringLiteral("OptionMinimizeOnUse"), QStringLiteral("1"))))
        m_window->showMinimized();
    return true;
}

void VEZeziStartup::FitOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QRect placed = TAVlibFitOnScreen(window->frameGeometry());
    window->move(placed.topLeft());
}

void VEZeziStartup::PlaceAtRandom(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->geometry();
    const QSize size = window->frameGeometry().size();
    QRandomGenerator *random = QRandomGenerator::global();
    const int left = int(random->generateDouble() * std::max(0, room.width() - size.width()));
    const int top = int(random->generateDouble() * std::max(0, room.height() - size.height()));
    window->move(room.x() + left, room.y() + top);
}

double VEZeziStartup::DayNumber(const QDateTime &time)
{
    static const QDate dayZero(1899, 12, 30);
    const QTime clock = time.time();
    return double(dayZero.daysTo(time.date())) + clock.msecsSinceStartOfDay() / 86400000.0;
}

QString VEZeziStartup::DayNumberText(const QDateTime &time)
{
    return QString::number(DayNumber(time), 'f', 6);
}

bool VEZeziStartup::HelpDue() const
{
    if (m_ezi.descriptor.helpFile.isEmpty())
        return false;
    bool ok = false;
    const double helpDate = ReadToolSetting(HelpDateKey, QStringLiteral("0")).trimmed().toDouble(&ok);
    return DayNumber(QDateTime::currentDateTime()) > (ok ? helpDate : 0.0);
}

void VEZeziStartup::RaiseCallingWindow()
{
    const auto value = m_commandLine.entry(WindowOption);
    if (!value)
        return;
    bool ok = false;
    const quint64 windowId = value->trimmed().toULongLong(&ok);
    if (ok && windowId != 0)
        BringWindowToFront(windowId);
}
