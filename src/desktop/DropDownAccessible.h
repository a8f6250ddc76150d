#pragma once
// What a screen reader hears of a drop-down list that has a label: the label's
// text as its name and what the field shows as its value, the chosen entry or,
// with none chosen, the text the field shows in its place (an unknown type, say).
// Left to itself the platform reads the chosen entry as the name too, so the
// field's label is lost once it shows an entry, and reads nothing for a text
// that is not an entry. The chosen entry is also the selected child of the list
// of entries, where a screen reader looks for it while the list is closed. Lists
// without an accessible name, and lists that take typed text, keep the
// platform's own reading.

#include <QAccessibleWidget>

class QComboBox;

class DropDownAccessible : public QAccessibleWidget {
public:
    explicit DropDownAccessible(QComboBox *list);

    // Makes every labelled drop-down list read this way; once per program is
    // enough, further calls do nothing.
    static void install();

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QComboBox *list() const;
};
