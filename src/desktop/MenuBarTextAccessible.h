#pragma once
// What a screen reader hears of a menu bar item that shows a text and opens no
// menu (the status line): the text shown as its name, and its tool tip, the
// whole text where the bar shows it shortened, as its description. Left to
// itself the platform reads a menu bar item's shown text alone, and the rest of
// a shortened one is lost.

#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenuBar;

class MenuBarTextAccessible : public QAccessibleInterface {
public:
    MenuBarTextAccessible(QMenuBar *bar, QAction *item);

    // Makes every menu bar item without a menu read this way; once per program
    // is enough, further calls do nothing.
    static void install();

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QMenuBar> m_bar;
    QPointer<QAction> m_item;
};
