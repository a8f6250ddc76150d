#include "desktop/DropDownAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

QAccessibleInterface *create(const QString &className, QObject *object)
{
    auto *list = qobject_cast<QComboBox *>(object);
    if (className != QLatin1String("QComboBox") || !list || list->isEditable()
        || list->accessibleName().isEmpty())
        return nullptr;
    return new DropDownAccessible(list);
}

}   // namespace

DropDownAccessible::DropDownAccessible(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

void DropDownAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(create);
        return true;
    }();
    Q_UNUSED(installed)
}

QComboBox *DropDownAccessible::list() const
{
    return static_cast<QComboBox *>(widget());
}

QString DropDownAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return list()->currentText();
    return QAccessibleWidget::text(t);
}

// The one child is the list of entries that drops down.
int DropDownAccessible::childCount() const
{
    return list()->view() ? 1 : 0;
}

QAccessibleInterface *DropDownAccessible::child(int index) const
{
    return index == 0 && list()->view() ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
}

int DropDownAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && list()->view() && child->object() == list()->view() ? 0 : -1;
}

QStringList DropDownAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void DropDownAccessible::doAction(const QString &actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction())
        list()->showPopup();
}

QStringList DropDownAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}
