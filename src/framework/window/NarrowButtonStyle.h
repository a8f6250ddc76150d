#pragma once
// The style of the window's narrow buttons: the application's style, with a
// caption room of 3 pixels less at either side and 1 pixel less at the top and
// bottom than the style's own, so that a caption fills its button. (A style
// sheet gives the same room but puts the button under the style sheet
// machinery, whose set-up costs the start of the program more than the rest of
// the window's buttons.)

#include <QProxyStyle>

class NarrowButtonStyle : public QProxyStyle {
public:
    // The style lives as long as the buttons given it: make it their parent's
    // child after them.
    explicit NarrowButtonStyle(QObject *parent);

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
};
