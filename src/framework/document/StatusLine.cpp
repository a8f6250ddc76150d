// The status line: the document's resting text, and the progress of long
// operations with pending events let run, a stop request by Esc, and no second
// command while one runs.
#include "framework/document/StatusLine.h"

#include "framework/editing/ToolHooks.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

QMenuBar *menuBarOf(const QAction *line)
{
    for (QObject *object : line->associatedObjects())
        if (auto *bar = qobject_cast<QMenuBar *>(object))
            return bar;
    return nullptr;
}

// The room, in pixels, that the menu bar leaves for the status line's text
// after its menus; -1 without a menu bar (nothing to fit).
int roomBesideMenus(const QMenuBar *bar, const QAction *line)
{
    if (!bar)
        return -1;
    int menusEnd = 0;
    for (QAction *item : bar->actions())
        if (item != line && item->isVisible())
            menusEnd = std::max(menusEnd, bar->actionGeometry(item).right() + 1);
    // What the style puts around an item's text, and the bar's own margins.
    QStyleOptionMenuItem option;
    option.initFrom(bar);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    const QSize textSize = bar->fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("x"));
    const QStyle *style = bar->style();
    const int itemFrame =
        style->sizeFromContents(QStyle::CT_MenuBarItem, &option, textSize, bar).width() - textSize.width();
    const int barMargins = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar)
                           + style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar)
                           + style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar);
    return std::max(0, bar->width() - menusEnd - itemFrame - barMargins);
}

// The resting text as the menu bar can show it beside its menus, in the first
// of its forms (full, brief, briefest) that fits; a long path is shortened in its
// middle rather than left out, keeping what follows it, as long as room for at
// least a file name's width of it is left, and in the briefest form whatever
// room is left. A briefest form without a path that does not fit is cut at its
// end. A text the bar cannot hold would otherwise vanish behind the bar's
// overflow button.
QString fittedText(const QMenuBar *bar, const QAction *line, const RestingText &text)
{
    const int room = roomBesideMenus(bar, line);
    const QFontMetrics metrics = bar ? bar->fontMetrics() : QFontMetrics(QFont());
    const auto fits = [&](const QString &form) {
        return room < 0 || metrics.horizontalAdvance(form) <= room;
    };
    const int nameWidth = metrics.horizontalAdvance(QFileInfo(text.path).fileName());
    for (const QString *form : {&text.full, &text.brief, &text.briefest}) {
        if (fits(*form))
            return *form;
        if (text.path.isEmpty() || !form->startsWith(text.path))
            continue;
        const QString rest = form->mid(text.path.size());
        const int pathRoom = room - metrics.horizontalAdvance(rest);
        if (pathRoom >= nameWidth || form == &text.briefest)
            return metrics.elidedText(text.path, Qt::ElideMiddle, pathRoom) + rest;
    }
    return metrics.elidedText(text.briefest, Qt::ElideRight, room);
}

}   // namespace

RestingText restingStatusText(const QString &location, ReadOnlyCause cause, bool modified, StatusNote note,
                              const QString &fileNote)
{
    if (location.isEmpty())
        return {};
    const QString name = QFileInfo(location).fileName();
    RestingText text;
    switch (cause) {
    case ReadOnlyCause::Editable:
        text.full = location;
        text.brief = location;
        text.path = location;
        break;
    case ReadOnlyCause::Chosen:
        text.full = QStringLiteral("Read only: ") + name + QStringLiteral(" is open read-only, as chosen.");
        text.brief = QStringLiteral("Read only, as chosen");
        break;
    case ReadOnlyCause::InUse:
        text.full = QStringLiteral("Read only: ") + name + QStringLiteral(" is in use by another program.");
        text.brief = QStringLiteral("Read only: file in use");
        break;
    case ReadOnlyCause::NotWritable:
        text.full = QStringLiteral("Read only: ") + name + QStringLiteral(" can not be saved.");
        text.brief = QStringLiteral("Read only: can not be saved");
        break;
    }
    if (modified) {
        text.full += QStringLiteral("  -  Modified");
        text.brief += QStringLiteral("  -  Modified");
    }
    const QString noted = fileNote.isEmpty() ? QString() : QStringLiteral("  -  ") + fileNote;
    if (note == StatusNote::ChangedElsewhere) {
        const QString news = name
                             + QStringLiteral(" was changed by another program: earlier changes can no "
                                              "longer be undone.");
        const QString state = text.full;
        text = RestingText();
        text.full = news + noted;
        text.briefest = QStringLiteral("File changed: Undo starts again");
        text.brief = text.briefest + noted;
        text.whole = text.full + QLatin1Char('\n') + state;
        return text;
    }
    // Where the state and the note do not fit together, the note is the news.
    text.briefest = fileNote.isEmpty() ? text.brief : fileNote;
    text.full += noted;
    text.brief += noted;
    text.whole = text.full;
    return text;
}

StatusLine::StatusLine(Controls controls) : m_controls(controls), m_cause(ReadOnlyCause::Editable)
{
}

StatusLine::~StatusLine()
{
    if (m_busy)
        StatusHide();
}

void StatusLine::StatusShow()
{
    m_abortRequested = false;
    m_showingProgress = true;
    if (m_controls.statusLine) {
        m_controls.statusLine->setText(QString());
        m_controls.statusLine->setVisible(true);
    }
    setBusy(true);
}

bool StatusLine::StatusText(const QString &text)
{
    if (m_controls.statusLine)
        m_controls.statusLine->setText(text);
    QCoreApplication::processEvents();
    return !m_abortRequested;
}

void StatusLine::StatusHide()
{
    m_showingProgress = false;
    setBusy(false);
    m_stopItem = nullptr;
    showRestingText();
}

void StatusLine::showRestingText(const QString &location, ReadOnlyCause cause, bool modified, StatusNote note,
                                 const QString &fileNote)
{
    m_location = location;
    m_cause = cause;
    m_modified = modified;
    m_note = note;
    m_fileNote = fileNote;
    showRestingText();
}

void StatusLine::showRestingText()
{
    QAction *line = m_controls.statusLine;
    if (!line || m_showingProgress)
        return;
    const RestingText text = restingStatusText(m_location, m_cause, m_modified, m_note, m_fileNote);
    QMenuBar *bar = menuBarOf(line);
    if (bar && bar != m_bar) {
        m_bar = bar;
        bar->installEventFilter(this);
    }
    // A menu bar that is not shown has no width of its own yet: the text is
    // fitted once it is shown.
    const QString shown = bar && !bar->isVisible() ? text.full : fittedText(bar, line, text);
    // A menu bar item's text takes "&" as an access key: a path's own is doubled.
    line->setText(QString(shown).replace(QLatin1Char('&'), QLatin1String("&&")));
    // The whole text stays at hand as the item's tool tip and, for a screen
    // reader, its description (MenuBarTextAccessible), which is told of a change.
    if (line->toolTip() != text.whole) {
        line->setToolTip(text.whole);
        QAccessibleEvent changed(line, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    line->setVisible(!text.whole.isEmpty());
}

bool StatusLine::showRestingToolTip(const QHelpEvent &event) const
{
    QAction *line = m_controls.statusLine;
    if (!line || !m_bar || m_showingProgress || m_bar->actionAt(event.pos()) != line
        || line->toolTip().isEmpty())
        return false;
    QToolTip::showText(event.globalPos(), line->toolTip(), m_bar, m_bar->actionGeometry(line));
    return true;
}

void StatusLine::setBusy(bool busy)
{
    if (busy != m_busy && QCoreApplication::instance()) {
        if (busy)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
    }
    m_busy = busy;
}

StatusLine::Hold::Hold(StatusLine &status) : m_status(status), m_held(!status.isBusy())
{
    if (m_held)
        m_status.setBusy(true);
}

StatusLine::Hold::~Hold()
{
    if (m_held)
        m_status.setBusy(false);
}

void StatusLine::requestAbort()
{
    if (m_busy)
        m_abortRequested = true;
}

void StatusLine::setStopItem(QAction *item)
{
    m_stopItem = item;
}

QAction *StatusLine::stopItem() const
{
    return m_stopItem;
}

// While a long operation lets events run, the main window takes no input: Esc
// asks the operation to stop, every other key, click and shortcut is dropped so
// that no second command starts. Other windows (a message box the operation
// shows) are not touched. While an operation has a stop item, the menu bar takes
// the mouse, so that the item can be chosen; the other items do not start.
bool StatusLine::eventFilter(QObject *watched, QEvent *event)
{
    // The menu bar was shown, or laid out anew while shown (the window resized):
    // the resting text is fitted to its width again.
    if (watched == m_bar
        && (event->type() == QEvent::Show || (event->type() == QEvent::Resize && m_bar->isVisible())))
        showRestingText();
    // A menu bar shows no tool tips of its items by itself: the resting text's
    // whole is shown where the pointer rests on the line.
    if (watched == m_bar && event->type() == QEvent::ToolTip
        && showRestingToolTip(*static_cast<QHelpEvent *>(event)))
        return true;
    if (!m_busy || !isUserInput(event->type()))
        return QObject::eventFilter(watched, event);
    const auto inMainWindow = [this](const QObject *object) {
        auto widget = qobject_cast<const QWidget *>(object);
        return widget && m_controls.mainWindow && widget->window() == m_controls.mainWindow;
    };
    bool ours = inMainWindow(watched);
    if (auto action = qobject_cast<QAction *>(watched)) {
        const QList<QObject *> owners = action->associatedObjects();
        ours = std::any_of(owners.begin(), owners.end(), inMainWindow);
    } else if (auto shortcut = qobject_cast<QShortcut *>(watched)) {
        ours = inMainWindow(shortcut->parent());
    }
    if (!ours || (m_stopItem && qobject_cast<QMenuBar *>(watched)))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        requestAbort();
    return true;
}
