// Start-up and shutdown: the load of the main window, the placement and the first
// document, the save question at a close request, the program's end, and the
// start of companion programs.
#include "framework/window/EditorLifecycle.h"

#include "core/LogicalPaths.h"
#include "core/ProductSettings.h"
#include "desktop/ApplicationRegistration.h"
#include "desktop/ProgramStart.h"
#include "desktop/ScreenPlacement.h"
#include "desktop/WaitCursor.h"
#include "desktop/WindowActivation.h"
#include "framework/document/Document.h"
#include "framework/editing/EditorOptions.h"
#include "framework/editing/ToolLink.h"
#include "framework/help/HelpCommands.h"
#include "framework/window/WindowLayout.h"
#include "model/ToolDescriptor.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>

namespace {

const QString DocumentOption = QStringLiteral("D");
const QString WindowOption = QStringLiteral("W");

}   // namespace

void EditorLifecycle::startUp(const QString &commandLine)
{
    WaitCursor hourglass;
    InitFramework(commandLine);
    if (ToolHooks *tool = m_tool.tool())
        tool->InitTool();
    if (m_designLayout)
        m_designLayout();
    StartEditor();
}

void EditorLifecycle::InitFramework(const QString &commandLine)
{
    // The records and the shared constants exist with the framework's object.
    registerApplication(QCoreApplication::applicationName());
    m_commandLine = TAVintpReadCmdLineString(commandLine);
}

void EditorLifecycle::StartEditor()
{
    Document &document = m_document;
    setToolSettingsLocation(m_descriptor.settingsFile, m_descriptor.toolTitle);
    // The window's size, the options and the help date, in one read of the file.
    const ToolSettings saved = readAllToolSettings();
    m_windowLayout.recordDesignSize();
    m_windowLayout.RestoreWindowAndOptions(saved);
    placeAtRandom(m_window);
    FitOnScreen(m_window);
    keepFrameOnScreen(m_window);
    if (m_controls.statusLine)
        m_controls.statusLine->setVisible(false);
    m_editCycle.SetEditMode(EditMode::New);

    document.setPath(m_descriptor.documentFile);
    // An empty value names no document at all; it is taken as if the option
    // were not given rather than opening the file under an empty name.
    if (const auto option = m_commandLine.entry(DocumentOption); option && !option->isEmpty())
        document.setPath(*option == QLatin1String(" ") ? MixedValue : PhysicalPath(*option, 0));

    if (document.path() != MixedValue) {
        bool readOnly = false;
        // Another instance may have taken over: the program has ended then, and
        // there is nothing left to close.
        if (!document.OpenDocument(document.path(), readOnly) && !m_ended)
            document.CloseDocument();
    } else {
        document.CloseDocument();
    }
    if (m_ended)
        return;

    // The help opens by itself while the help date has passed.
    m_helpDueAtStart = m_help.helpDue(saved);
    if (m_helpDueAtStart)
        m_help.showAutomaticHelp();
}

bool EditorLifecycle::CloseQuery()
{
    Document &document = m_document;
    if (document.AskToSave() == SaveAnswer::Stop)
        return true;
    document.setModified(false);
    return false;
}

void EditorLifecycle::ExitCommand()
{
    if (m_window)
        m_window->close();
}

void EditorLifecycle::EndProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    m_tool.event(ToolEventCode::Unload);
    // A size still settling is saved now; the window goes.
    m_windowLayout.saveSettledSize();
    m_help.recordHelpDate();
    raiseCallingWindow();
    prepareApplicationShutdown();
    m_commandLine = CommandLine();
    shutDownApplication();
    QCoreApplication::quit();
}

bool EditorLifecycle::StartCompanion(const QString &program, const QString &arguments)
{
    if (m_document.AskToSave() == SaveAnswer::Stop)
        return false;
    const QString windowId = m_window ? QString::number(m_window->winId()) : QString();
    const QString commandLine = arguments + QStringLiteral(" /W=\"") + windowId + QLatin1Char('"');
    WaitCursor hourglass;
    // The window steps aside only for a program that did start.
    if (StartProgram(program, commandLine) && m_window && m_options.optionMinimizeOnUse)
        m_window->showMinimized();
    return true;
}

void EditorLifecycle::placeAtRandom(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRandomGenerator *random = QRandomGenerator::global();
    const double rx = random->generateDouble();
    const double ry = random->generateDouble();
    window->move(randomFramePosition(screen->availableGeometry(), windowFrameRect(window).size(), rx, ry));
}

void EditorLifecycle::raiseCallingWindow()
{
    const auto value = m_commandLine.entry(WindowOption);
    if (!value)
        return;
    bool ok = false;
    const quint64 windowId = value->trimmed().toULongLong(&ok);
    if (ok && windowId != 0)
        bringWindowToFront(windowId);
}
