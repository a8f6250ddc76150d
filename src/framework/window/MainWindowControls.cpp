// The main window's controls: names, captions and access keys, tab order and the
// design layout. Design rectangles are in twips, converted at the screen's
// logical DPI; pane children are placed relative to the pane. The texts that name
// what the tool edits (tool tips of the pane labels, the tool's buttons) are set by
// the tool when it dresses the window.
#include "framework/window/MainWindow.h"

#include "attributegrid/DescriptionArea.h"
#include "attributegrid/ListOnlyKeyFilter.h"
#include "attributegrid/PlaceholderKeyFilter.h"
#include "desktop/Twips.h"
#include "framework/window/NarrowButtonStyle.h"
#include "framework/window/RememberedRowSizes.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Design size of the window's client area, in twips.
constexpr int DesignClientWidth = 5340;
constexpr int DesignClientHeight = 4215;

// The caption without its access-key marks, as screen readers are to read it.
QString withoutAccessKey(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

template <typename W> W *place(W *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty(MainWindow::DesignRectProperty, QRect(left, top, width, height));
    control->setGeometry(twipsToPixels(left, top, width, height));
    return control;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, QWidget *buddy)
{
    auto *control = new QLabel(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setBuddy(buddy);
    control->setAccessibleName(withoutAccessKey(caption));
    buddy->setAccessibleName(withoutAccessKey(caption));
    return control;
}

}   // namespace

void MainWindow::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("FormMainClient"));
    // The controls show the desktop's font, as the dialogs and boxes do; where a
    // text needs more room than its design rectangle gives it, the fit to the texts widens
    // its control.
    setCentralWidget(client);

    Frame1 = place(new QFrame(client), "Frame1", -45, -20, 10000, 45);
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);

    // The label lies behind the list; its only use is its access key (Alt+S).
    CtrlObjList = new ObjectListBox(client);
    LabelObjList = place(label(client, "LabelObjList", tr("Object&s:"), CtrlObjList), "LabelObjList", 105,
                         570, 975, 255);
    place(CtrlObjList, "CtrlObjList", 0, 405, 1455, 3795);
    CtrlObjList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    CtrlObjList->setSortingEnabled(false);
    CtrlObjList->setItemDelegate(new RememberedRowSizes(CtrlObjList));
    CtrlObjList->raise();

    CtrlAttrPane = place(new QWidget(client), "CtrlAttrPane", 1485, 405, 3840, 3795);

    // The name and the description show "..." for a mixed selection; the first
    // key typed replaces the marker instead of adding to it.
    CtrlAttrName = place(new QLineEdit(CtrlAttrPane), "CtrlAttrName", 1215, 45, 2500, 315);
    PlaceholderKeyFilter::install(CtrlAttrName);
    LabelAttr =
        place(label(CtrlAttrPane, "LabelAttr", tr("&Name:"), CtrlAttrName), "LabelAttr", 90, 90, 1080, 240);

    CtrlAttrType = place(new QComboBox(CtrlAttrPane), "CtrlAttrType", 1215, 405, 2500, 315);
    CtrlAttrType->setEditable(false);
    ListOnlyKeyFilter::install(CtrlAttrType);
    LabelAttrType = place(label(CtrlAttrPane, "LabelAttrType", tr("T&ype:"), CtrlAttrType), "LabelAttrType",
                          90, 450, 1080, 240);

    CtrlAttrDescription =
        place(new QPlainTextEdit(CtrlAttrPane), "CtrlAttrDescription", 1215, 765, 2500, 675);
    CtrlAttrDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CtrlAttrDescription->setTabChangesFocus(true);
    PlaceholderKeyFilter::install(CtrlAttrDescription);
    Label1 = place(label(CtrlAttrPane, "Label1", tr("&Description:"), CtrlAttrDescription), "Label1", 90, 810,
                   1080, 270);

    CtrlAttrSpread = place(new AttributeGrid(CtrlAttrPane), "CtrlAttrSpread", 75, 1530, 3630, 1365);
    // What the active row's attribute means, read-only, under the grid; the
    // value cells carry the same text as their accessible description.
    CtrlAttrHelp = place(new DescriptionArea(CtrlAttrPane), "CtrlAttrHelp", 75, 2940, 3630, 720);
    CtrlAttrHelp->setAccessibleName(tr("Attribute description"));

    // The caption and tool tip of ButtonEnter follow the edit mode; the first
    // SetEditMode sets them.
    ButtonEnter = place(new QPushButton(client), "ButtonEnter", 0, 45, 765, 330);
    ButtonUndo = place(new QPushButton(tr("Undo"), client), "ButtonUndo", 810, 45, 585, 330);
    ButtonUndo->setToolTip(tr("Undo changes (Esc)"));
    ButtonUndo->setAccessibleName(tr("Undo"));
    ButtonSetAsDefault = place(new QPushButton(client), "ButtonSetAsDefault", 1485, 45, 1110, 330);
    ButtonRoutingTool = place(new QPushButton(client), "ButtonRoutingTool", 2745, 45, 1260, 330);
    CtrlParaServer = place(new QCheckBox(client), "CtrlParaServer", 4095, 90, 1275, 285);

    // Captions fill their buttons: the narrow buttons of the layout leave little
    // room around a caption.
    auto *narrow = new NarrowButtonStyle(client);
    for (QPushButton *button : {ButtonEnter, ButtonUndo, ButtonSetAsDefault, ButtonRoutingTool}) {
        button->setAutoDefault(false);
        button->setStyle(narrow);
    }

    setTabOrder();
}

QSize MainWindow::designClientSize()
{
    return {twipsToPixels(DesignClientWidth), twipsToPixels(DesignClientHeight)};
}

// The one round that Tab walks through the window, and Shift+Tab back: the grid
// walks its value cells and the description area after it within this chain and
// leaves them along it, so the buttons and the server box are reached both ways.
void MainWindow::setTabOrder()
{
    const QList<QWidget *> order{CtrlObjList,        CtrlAttrName,      CtrlAttrType,  CtrlAttrDescription,
                                 CtrlAttrSpread,     CtrlAttrHelp,      ButtonEnter,   ButtonUndo,
                                 ButtonSetAsDefault, ButtonRoutingTool, CtrlParaServer};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void MainWindow::setCaption(QWidget *control, const QString &caption, const QString &toolTip)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *text = qobject_cast<QLabel *>(control))
        text->setText(caption);
    control->setToolTip(toolTip);
    const QString name = withoutAccessKey(caption);
    control->setAccessibleName(name);
    if (auto *text = qobject_cast<QLabel *>(control); text && text->buddy())
        text->buddy()->setAccessibleName(name);
}
