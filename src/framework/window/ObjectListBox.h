#pragma once
// The object list control: a list box with extended multiple selection that
// reports key releases and mouse buttons after it has moved its own selection.

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

class ObjectListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void keyReleased(QKeyEvent *event);
    void mousePressed(Qt::MouseButton button);
    void mouseReleased(Qt::MouseButton button);

protected:
    void keyReleaseEvent(QKeyEvent *event) override
    {
        QListWidget::keyReleaseEvent(event);
        if (!event->isAutoRepeat())
            emit keyReleased(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        emit mousePressed(event->button());
        QListWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QListWidget::mouseReleaseEvent(event);
        emit mouseReleased(event->button());
    }
};
