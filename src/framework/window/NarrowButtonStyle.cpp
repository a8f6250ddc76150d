#include "framework/window/NarrowButtonStyle.h"

#include <QApplication>

namespace {

constexpr int SidePadding = 3;
constexpr int EndPadding = 1;

}   // namespace

NarrowButtonStyle::NarrowButtonStyle(QObject *parent) : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

QRect NarrowButtonStyle::subElementRect(SubElement element, const QStyleOption *option,
                                        const QWidget *widget) const
{
    if (element != SE_PushButtonContents && element != SE_PushButtonFocusRect)
        return QProxyStyle::subElementRect(element, option, widget);
    return QProxyStyle::subElementRect(SE_PushButtonContents, option, widget)
        .adjusted(SidePadding, EndPadding, -SidePadding, -EndPadding);
}
