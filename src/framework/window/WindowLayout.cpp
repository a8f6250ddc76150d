#include "framework/window/WindowLayout.h"

#include "attributegrid/AttributeGrid.h"
#include "attributegrid/DescriptionArea.h"
#include "core/NumberReading.h"
#include "core/ProductSettings.h"
#include "desktop/Twips.h"
#include "desktop/messages/MessageBoxes.h"
#include "framework/editing/EditorOptions.h"
#include "framework/help/HelpCommands.h"

#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

const QString HeightKey = QStringLiteral("WindowHeight");
const QString WidthKey = QStringLiteral("WindowWidth");
// Minimum heights of the list, pane and grid, the leftmost position of the pane
// and the gap between list and pane, in twips.
constexpr int MinimumHeight = 100;
constexpr int MinimumPaneLeft = 800;
constexpr int ListPaneGap = 30;
// Room beyond its longest name that a widened list gets, in twips.
constexpr int ListRoom = 300;

// A size as the settings hold it: a blank, then the number.
QString sizeText(int twips)
{
    return QStringLiteral(" ") + QString::number(twips);
}

// The size in twips that a setting's text holds, held to what can be a window:
// at least 0, at most the available area of the screen.
int savedSize(const QString &text, int screenTwips)
{
    const double value = readLeadingNumber(text);
    if (!(value > 0))
        return 0;
    return int(std::lround(std::min(value, double(screenTwips))));
}

}   // namespace

WindowLayout::WindowLayout(Controls controls, EditorOptions &options, HelpCommands &help)
    : m_controls(controls), m_options(options), m_help(help)
{
    m_sizeTimer.setSingleShot(true);
    m_sizeTimer.setInterval(SizeSettleMs);
    m_sizeTimer.callOnTimeout([this] { saveSize(); });
}

QWidget *WindowLayout::window() const
{
    return m_controls.mainWindow;
}

QWidget *WindowLayout::clientArea() const
{
    if (auto *main = qobject_cast<QMainWindow *>(window()); main && main->centralWidget())
        return main->centralWidget();
    return window();
}

QWidget *WindowLayout::attributePane() const
{
    QWidget *client = clientArea();
    return client ? client->findChild<QWidget *>(QStringLiteral("CtrlAttrPane")) : nullptr;
}

bool WindowLayout::sizable() const
{
    const QWidget *w = window();
    return w && w->minimumSize() != w->maximumSize();
}

void WindowLayout::recordDesignSize()
{
    QWidget *w = window();
    if (!w)
        return;
    // Before the window is shown its children may not be laid out yet.
    if (QLayout *layout = w->layout())
        layout->activate();
    m_designWidth = pixelsToTwips(w->width());
    m_designHeight = pixelsToTwips(w->height());
    // The window is never made smaller than it was designed: smaller, the pane
    // would be cut off and the grid would vanish.
    w->setMinimumSize(w->size());
    const AttributeGrid *grid = m_controls.attrSpread;
    if (const QWidget *client = clientArea(); client && grid) {
        m_gridBottomMargin = client->height() - grid->y() - grid->height();
        m_gridHeight = grid->height();
        if (const QWidget *area = m_controls.attrHelp) {
            m_helpHeight = area->height();
            m_helpGap = area->y() - grid->y() - grid->height();
        }
    }
    if (const QListWidget *list = m_controls.objList)
        m_designListWidth = list->width();
    m_paneWideners.clear();
    if (QWidget *pane = attributePane()) {
        m_designPaneWidth = pane->width();
        // The fields and the grid reach to the pane's right side; the labels
        // before them keep their width.
        for (QWidget *control : pane->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (control->geometry().right() > pane->width() * 3 / 4)
                m_paneWideners.append({control, control->width()});
    }
}

// The width the list needs to show its longest name whole, with some room.
int WindowLayout::listWidthWanted() const
{
    const QListWidget *list = m_controls.objList;
    if (!list)
        return 0;
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar + twipsToPixels(ListRoom);
}

void WindowLayout::RestoreWindowAndOptions(const ToolSettings &saved)
{
    QWidget *w = window();
    if (w && sizable()) {
        m_restoringSize = true;
        QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
            room = screen->availableGeometry().size();
        QSize size = w->size();
        const int height =
            savedSize(saved.value(HeightKey, QString::number(m_designHeight)), pixelsToTwips(room.height()));
        if (height > pixelsToTwips(size.height()))
            size.setHeight(twipsToPixels(height));
        const int width =
            savedSize(saved.value(WidthKey, QString::number(m_designWidth)), pixelsToTwips(room.width()));
        if (width > pixelsToTwips(size.width()))
            size.setWidth(twipsToPixels(width));
        w->resize(size);
        m_restoringSize = false;
        // What the next start makes of the settings as they are: written again
        // only when the window's size comes to differ from it.
        m_savedSize = sizeToSave();
    }
    m_options = EditorOptions::read(saved);
}

void WindowLayout::LayoutWindow()
{
    QWidget *w = window();
    if (!w)
        return;
    HelpCommands &help = m_help;
    // A minimised window hides the help; nothing is saved or laid out. So it is
    // too while the design size is not known or the window has a fixed size,
    // once the help exists.
    if (w->isMinimized() || ((m_designWidth == 0 || !sizable()) && help.helpObject())) {
        help.hideHelp();
        return;
    }
    // The size is saved once it has settled, and only once the design size is known
    // (before that the window has not been fitted to its texts yet).
    if (!m_restoringSize && m_designWidth != 0)
        m_sizeTimer.start();

    QWidget *client = clientArea();
    const int innerHeight = client->height();
    const int innerWidth = client->width();
    const int minimumHeight = twipsToPixels(MinimumHeight);

    QListWidget *list = m_controls.objList;
    if (list)
        list->resize(list->width(), std::max(innerHeight - list->y(), minimumHeight));
    if (QWidget *pane = attributePane()) {
        // Width beyond the design size goes to the list as far as its longest name
        // needs it, the rest to the pane.
        int paneWidth = m_designPaneWidth > 0 ? m_designPaneWidth : pane->width();
        if (list && m_designListWidth > 0) {
            const int extra =
                innerWidth - (list->x() + m_designListWidth + twipsToPixels(ListPaneGap) + paneWidth);
            if (extra > 0)
                paneWidth += extra - std::clamp(listWidthWanted() - m_designListWidth, 0, extra);
        }
        const int left = std::max(innerWidth - paneWidth, twipsToPixels(MinimumPaneLeft));
        pane->setGeometry(left, pane->y(), paneWidth, std::max(innerHeight - pane->y(), minimumHeight));
        for (const auto &[control, designWidth] : std::as_const(m_paneWideners))
            if (control)
                control->resize(designWidth + paneWidth - m_designPaneWidth, control->height());
        if (list)
            list->resize(left - twipsToPixels(ListPaneGap), list->height());
    }
    if (AttributeGrid *grid = m_controls.attrSpread) {
        DescriptionArea *area = m_controls.attrHelp;
        if (!area || m_helpHeight == 0) {
            grid->resize(grid->width(),
                         std::max(innerHeight - grid->y() - m_gridBottomMargin, minimumHeight));
            return;
        }
        // The area keeps its distance below the grid and its distance to the
        // bottom; the two share the height between.
        const auto [gridHeight, areaHeight] =
            gridAndAreaHeights(innerHeight - grid->y() - m_gridBottomMargin + m_helpHeight);
        grid->resize(grid->width(), std::max(gridHeight, minimumHeight));
        area->setGeometry(area->x(), grid->y() + grid->height() + m_helpGap, area->width(), areaHeight);
    }
}

QPair<int, int> WindowLayout::gridAndAreaHeights(int room) const
{
    const int extra = room - m_gridHeight - m_helpHeight;
    // At the design size, or below it before the window has its minimum, the
    // area keeps its height.
    if (extra <= 0)
        return {m_gridHeight + extra, m_helpHeight};
    const AttributeGrid *grid = m_controls.attrSpread;
    const DescriptionArea *area = m_controls.attrHelp;
    const int gridNeeds = grid->neededHeight();
    const int areaNeeds = area->heightForLines(area->linesNeeded(grid->descriptionTexts()));
    const int gridLacks = std::max(gridNeeds - m_gridHeight, 0);
    const int areaLacks = std::max(areaNeeds - m_helpHeight, 0);
    // A share of `height` in proportion `part` to `whole`.
    const auto share = [](int height, int part, int whole) {
        return int(std::lround(double(height) * part / whole));
    };
    int gridGrowth = 0;
    if (extra <= gridLacks + areaLacks) {
        gridGrowth = share(extra, gridLacks, gridLacks + areaLacks);
    } else {
        const int rest = extra - gridLacks - areaLacks;
        const int gridWhole = std::max(gridNeeds, m_gridHeight);
        const int areaWhole = std::max(areaNeeds, m_helpHeight);
        gridGrowth = gridLacks + share(rest, gridWhole, gridWhole + areaWhole);
    }
    return {m_gridHeight + gridGrowth, m_helpHeight + extra - gridGrowth};
}

void WindowLayout::saveSettledSize()
{
    if (!m_sizeTimer.isActive())
        return;
    m_sizeTimer.stop();
    saveSize();
}

QSize WindowLayout::sizeToSave() const
{
    const QWidget *w = window();
    return {std::max(pixelsToTwips(w->width()), m_designWidth),
            std::max(pixelsToTwips(w->height()), m_designHeight)};
}

void WindowLayout::saveSize()
{
    const QWidget *w = window();
    if (!w)
        return;
    const QSize size = sizeToSave();
    if (size == m_savedSize)
        return;
    // A failed write is said once in a run, not at every resize (the size is
    // written again when it next settles); what a write found beside the file is
    // said.
    const bool failed = noticeSettingsWrites({writeToolSettings({{HeightKey, sizeText(size.height())},
                                                                 {WidthKey, sizeText(size.width())}})},
                                             !m_sizeFailureTold);
    m_sizeFailureTold = m_sizeFailureTold || failed;
    if (!failed)
        m_savedSize = size;
}
