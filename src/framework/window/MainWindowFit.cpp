// The window's design layout fitted to its texts. The design rectangles, in twips,
// are the starting point; where a caption, a type name, an attribute title, a
// value or a default placeholder needs more room in the font actually in use, its
// control grows, the controls after it move on, and the window's design size
// grows with them. No control is made smaller than its design rectangle, except a
// check box, which takes the width of its caption; no two controls come closer
// than the narrowest gap of the planned layout.
#include "framework/window/MainWindow.h"

#include "attributegrid/DescriptionArea.h"
#include "desktop/Twips.h"
#include "desktop/WidestText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <cmath>

namespace {

// Beyond a text's measured width: text drawn at another device pixel ratio may
// come out a pixel wider than it measures.
constexpr int TextSlack = 2;
// The planned layout's narrowest gap between two controls, and the room kept at
// the window's right edge.
constexpr int GapTwips = 45;
// Between the button row and the list and pane below it.
constexpr int RowGapTwips = 30;
// Between the list and the pane, and around the pane.
constexpr int ListPaneGapTwips = 30;
constexpr int PaneMarginTwips = 15;

// The room a control leaves for its text: a button's or check box's caption
// area, a label's contents, a drop-down list's text field (less the pixel it
// keeps on either side of its text).
QRect textRoom(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<const QCheckBox *>(button) != nullptr;
        return button->style()->subElementRect(check ? QStyle::SE_CheckBoxContents
                                                     : QStyle::SE_PushButtonContents,
                                               &option, button);
    }
    if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        return list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .adjusted(1, 0, -1, 0);
    }
    return control->contentsRect();
}

// How much wider and higher a control must be to show each of the texts whole;
// negative where it has room to spare.
QSize shortfall(const QWidget *control, const QStringList &texts)
{
    if (texts.isEmpty())
        return QSize();
    const QRect room = textRoom(control);
    const QFontMetrics metrics = control->fontMetrics();
    QHash<QString, QSize> measured;
    const auto size = [&](const QString &text) {
        auto found = measured.constFind(text);
        if (found == measured.constEnd())
            found = measured.insert(text, metrics.size(Qt::TextShowMnemonic, text));
        return *found;
    };
    std::vector<WidestText::Entry> entries;
    for (const QString &text : texts)
        entries.push_back({text, TextSlack});
    const int width =
        WidestText(control->font()).widest(entries, [&](const QString &text) { return size(text).width(); });
    // Every text left unmeasured is a plain line, as high as any other.
    const auto plain = std::find_if(texts.cbegin(), texts.cend(), WidestText::isPlainLine);
    if (plain != texts.cend())
        size(*plain);
    int height = std::numeric_limits<int>::min();
    for (const QSize &text : std::as_const(measured))
        height = std::max(height, text.height());
    return QSize(width - room.width(), height - room.height());
}

}   // namespace

QRect MainWindow::designRect(const QWidget *control)
{
    const QRect twips = control->property(DesignRectProperty).toRect();
    return twipsToPixels(twips.x(), twips.y(), twips.width(), twips.height());
}

void MainWindow::fitDesignLayout()
{
    // ---- The button row: each control as wide as its caption needs, the
    // controls after it moved on. ----
    struct RowControl {
        QWidget *control;
        QStringList texts;
    };
    const QList<RowControl> row{{ButtonEnter, m_editor.editCycle().enterCaptions()},
                                {ButtonUndo, {ButtonUndo->text()}},
                                {ButtonSetAsDefault, {ButtonSetAsDefault->text()}},
                                {ButtonRoutingTool, {ButtonRoutingTool->text()}},
                                {CtrlParaServer, {CtrlParaServer->text()}}};
    int rowRight = 0;
    int rowBottom = 0;
    int previousDesignRight = 0;
    for (const RowControl &item : row) {
        const QRect design = designRect(item.control);
        item.control->setGeometry(design);
        const QSize lack = shortfall(item.control, item.texts);
        const bool check = qobject_cast<QCheckBox *>(item.control) != nullptr;
        const int width = design.width() + (check ? lack.width() : std::max(0, lack.width()));
        const int height = design.height() + std::max(0, lack.height());
        const int gap = std::max(design.left() - previousDesignRight, twipsToPixels(GapTwips));
        const int left = rowRight == 0 ? design.left() : std::max(design.left(), rowRight + gap);
        item.control->setGeometry(left, design.top(), width, height);
        previousDesignRight = design.right() + 1;
        rowRight = left + width;
        rowBottom = std::max(rowBottom, design.top() + height);
    }

    // ---- The pane: a column of labels, a column of fields, the grid below. ----
    struct PaneRow {
        QLabel *label;
        QWidget *field;
        QStringList texts;   // what the field must show whole
        QSize labelLack;   // what the label lacks to show its caption whole
    };
    QStringList typeTexts;
    for (int i = 0; i < CtrlAttrType->count(); ++i)
        typeTexts << CtrlAttrType->itemText(i);
    for (int t = 1; t <= TypeCatalogue::Count; ++t)
        typeTexts << m_editor.catalogue()[t].displayName;
    typeTexts.removeAll(QString());
    QList<PaneRow> paneRows{{LabelAttr, CtrlAttrName, {}, {}},
                            {LabelAttrType, CtrlAttrType, typeTexts, {}},
                            {Label1, CtrlAttrDescription, {}, {}}};

    int labelWidth = 0;
    int fieldWidth = 0;
    int fieldLeft = 0;
    for (PaneRow &item : paneRows) {
        const QRect label = designRect(item.label);
        const QRect field = designRect(item.field);
        item.label->setGeometry(label);
        item.field->setGeometry(field);
        item.labelLack = shortfall(item.label, {item.label->text()});
        labelWidth = std::max(labelWidth, label.width() + std::max(0, item.labelLack.width()));
        const int lack = item.texts.isEmpty() ? 0 : std::max(0, shortfall(item.field, item.texts).width());
        fieldWidth = std::max(fieldWidth, field.width() + lack);
        fieldLeft = std::max(fieldLeft, field.left());
    }
    const int labelLeft = designRect(LabelAttr).left();
    fieldLeft = std::max(fieldLeft, labelLeft + labelWidth + twipsToPixels(GapTwips));

    int previousBottom = 0;
    int previousDesignBottom = 0;
    for (const PaneRow &item : paneRows) {
        const QRect label = designRect(item.label);
        const QRect field = designRect(item.field);
        const int labelLack = std::max(0, item.labelLack.height());
        // A one-line field at least as high as its text with the field's margins.
        const int fieldHeight = qobject_cast<QPlainTextEdit *>(item.field)
                                    ? field.height()
                                    : std::max(field.height(), item.field->minimumSizeHint().height());
        const int top = previousBottom == 0
                            ? field.top()
                            : std::max(field.top(), previousBottom + field.top() - previousDesignBottom);
        item.field->setGeometry(fieldLeft, top, fieldWidth, fieldHeight);
        item.label->setGeometry(labelLeft, top + label.top() - field.top(), labelWidth,
                                label.height() + labelLack);
        previousBottom = std::max(top + fieldHeight, item.label->geometry().bottom() + 1);
        previousDesignBottom = field.bottom() + 1;
    }

    const QRect gridDesign = designRect(CtrlAttrSpread);
    const int gridTop = std::max(gridDesign.top(), previousBottom + gridDesign.top() - previousDesignBottom);
    const int gridWidth = std::max(gridDesign.width(), CtrlAttrSpread->requiredWidth());
    CtrlAttrSpread->setGeometry(gridDesign.left(), gridTop, gridWidth, gridDesign.height());

    // The description area under the grid, as wide, three lines of its font high.
    const QRect helpDesign = designRect(CtrlAttrHelp);
    const int helpTop = gridTop + gridDesign.height() + helpDesign.top() - (gridDesign.bottom() + 1);
    const int helpHeight = std::max(helpDesign.height(), CtrlAttrHelp->heightForLines(3));
    CtrlAttrHelp->setGeometry(helpDesign.left(), helpTop, gridWidth, helpHeight);

    // The pane keeps its design margins around the fields and the grid.
    const QRect paneDesign = designRect(CtrlAttrPane);
    const QRect descriptionDesign = designRect(CtrlAttrDescription);
    const int paneWidth = std::max(
        {paneDesign.width(), fieldLeft + fieldWidth + paneDesign.width() - (descriptionDesign.right() + 1),
         gridDesign.left() + gridWidth + paneDesign.width() - (gridDesign.right() + 1)});
    const int paneHeight =
        std::max(paneDesign.height(), helpTop + helpHeight + paneDesign.height() - (helpDesign.bottom() + 1));
    const int paneTop = std::max(paneDesign.top(), rowBottom + twipsToPixels(RowGapTwips));

    // ---- The window: the list on the left, the pane at the right edge. ----
    const QRect listDesign = designRect(CtrlObjList);
    const QSize design = designClientSize();
    const int clientWidth = std::max(
        {design.width(), rowRight + twipsToPixels(GapTwips),
         listDesign.width() + twipsToPixels(ListPaneGapTwips) + paneWidth + twipsToPixels(PaneMarginTwips)});
    const int clientHeight = std::max(design.height(), paneTop + paneHeight + twipsToPixels(PaneMarginTwips));
    const int paneLeft = clientWidth - twipsToPixels(PaneMarginTwips) - paneWidth;
    CtrlAttrPane->setGeometry(paneLeft, paneTop, paneWidth, paneHeight);
    CtrlObjList->setGeometry(listDesign.left(), paneTop,
                             paneLeft - twipsToPixels(ListPaneGapTwips) - listDesign.left(), paneHeight);
    const QRect labelDesign = designRect(LabelObjList);
    LabelObjList->move(labelDesign.left(), paneTop + labelDesign.top() - listDesign.top());

    resize(clientWidth, clientHeight + menuBar()->sizeHint().height());
}
