#include "desktop/MenuBarTextAccessible.h"

#include <QAction>
#include <QMenuBar>
#include <QWindow>

namespace {

QMenuBar *menuBarOf(const QAction *item)
{
    for (QObject *object : item->associatedObjects())
        if (auto *bar = qobject_cast<QMenuBar *>(object))
            return bar;
    return nullptr;
}

QAccessibleInterface *create(const QString &className, QObject *object)
{
    auto *item = qobject_cast<QAction *>(object);
    if (className != QLatin1String("QAction") || !item || item->menu() || item->isSeparator())
        return nullptr;
    QMenuBar *bar = menuBarOf(item);
    return bar ? new MenuBarTextAccessible(bar, item) : nullptr;
}

// An item's text as read: "&&" is a shown "&", a single "&" marks the access key.
QString shownText(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                text += caption.at(++i);
            continue;
        }
        text += caption.at(i);
    }
    return text;
}

}   // namespace

MenuBarTextAccessible::MenuBarTextAccessible(QMenuBar *bar, QAction *item) : m_bar(bar), m_item(item)
{
}

void MenuBarTextAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(create);
        return true;
    }();
    Q_UNUSED(installed)
}

bool MenuBarTextAccessible::isValid() const
{
    return m_bar && m_item;
}

QObject *MenuBarTextAccessible::object() const
{
    return m_item;
}

QWindow *MenuBarTextAccessible::window() const
{
    return m_bar ? m_bar->window()->windowHandle() : nullptr;
}

QAccessibleInterface *MenuBarTextAccessible::parent() const
{
    return m_bar ? QAccessible::queryAccessibleInterface(m_bar) : nullptr;
}

QAccessibleInterface *MenuBarTextAccessible::child(int) const
{
    return nullptr;
}

QAccessibleInterface *MenuBarTextAccessible::childAt(int, int) const
{
    return nullptr;
}

int MenuBarTextAccessible::childCount() const
{
    return 0;
}

int MenuBarTextAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString MenuBarTextAccessible::text(QAccessible::Text t) const
{
    if (!m_item)
        return QString();
    switch (t) {
    case QAccessible::Name: return shownText(m_item->text());
    case QAccessible::Description: return m_item->toolTip();
    default: return QString();
    }
}

void MenuBarTextAccessible::setText(QAccessible::Text, const QString &)
{
}

QRect MenuBarTextAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect item = m_bar->actionGeometry(m_item);
    return item.translated(m_bar->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuBarTextAccessible::role() const
{
    return QAccessible::MenuItem;
}

QAccessible::State MenuBarTextAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    state.invisible = !m_bar->isVisible() || !m_item->isVisible();
    state.disabled = !m_item->isEnabled();
    state.focused = m_bar->activeAction() == m_item;
    return state;
}
