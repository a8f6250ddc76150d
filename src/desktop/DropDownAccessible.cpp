#include "desktop/DropDownAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>

namespace {

QAccessibleInterface *create(const QString &className, QObject *object)
{
    auto *list = qobject_cast<QComboBox *>(object);
    // Declining with nullptr leaves the object to Qt's other factories. The accessible name must
    // be set before the first query, since Qt keeps the interface it has made for an object.
    if (className != QLatin1String("QComboBox") || !list || list->isEditable()
        || list->accessibleName().isEmpty())
        return nullptr;
    return new DropDownAccessible(list);
}

// The list of entries has the chosen entry selected, and nothing selected while
// no entry is chosen. Left to itself the list keeps a selection only while it is
// open; and the field may be changed with its signals blocked, so the selection
// is also brought in line whenever a screen reader reads the field.
void selectChosenEntry(QComboBox *list)
{
    QAbstractItemView *entries = list->view();
    QItemSelectionModel *selection = entries ? entries->selectionModel() : nullptr;
    if (!selection)
        return;
    const QModelIndex chosen =
        list->model()->index(list->currentIndex(), list->modelColumn(), list->rootModelIndex());
    if (!chosen.isValid()) {
        if (selection->hasSelection() || selection->currentIndex().isValid())
            selection->clear();
    } else if (selection->selectedIndexes() != QModelIndexList{chosen}
               || selection->currentIndex() != chosen) {
        selection->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
    }
}

}   // namespace

DropDownAccessible::DropDownAccessible(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox)
{
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] { selectChosenEntry(list); });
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
    // The cast holds because the constructor takes nothing but a QComboBox.
    return static_cast<QComboBox *>(widget());
}

QString DropDownAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        selectChosenEntry(list());
        return list()->currentIndex() < 0 ? list()->placeholderText() : list()->currentText();
    }
    return QAccessibleWidget::text(t);
}

// The one child is the list of entries that drops down.
int DropDownAccessible::childCount() const
{
    return list()->view() ? 1 : 0;
}

QAccessibleInterface *DropDownAccessible::child(int index) const
{
    if (index != 0 || !list()->view())
        return nullptr;
    selectChosenEntry(list());
    return QAccessible::queryAccessibleInterface(list()->view());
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
    // Both actions open the list; other names are ignored.
    if (actionName == showMenuAction() || actionName == pressAction())
        list()->showPopup();
}

QStringList DropDownAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}
