#include "framework/VEZezi.h"
#include "framework/VEZeziInstance.h"

#include <QWidget>

VEZezi::VEZezi(QObject *parent) : QObject(parent), m_instance(new InstanceListener(this))
{
    connect(m_instance, &InstanceListener::activationRequested, this, &VEZezi::raiseMainWindow);
}

VEZezi::~VEZezi()
{
    if (busy)
        StatusHide();
}

// Another instance asked for this editor: its window comes to the front, restored
// when it was minimised.
void VEZezi::raiseMainWindow()
{
    QWidget *window = controls.mainWindow;
    if (!window)
        return;
    window->showNormal();
    window->raise();
    window->activateWindow();
}
