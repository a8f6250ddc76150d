/*
 * Builds the options dialog from a table of check boxes and carries the user's choices back to the
 * shared options. The constructor copies the current values into the boxes, after which the boxes
 * alone hold the edits. Only accept() reads them back, so any path through reject() needs no
 * undoing. Table row, value array, box number and the assignments in accept() are tied by position
 * and must change together.
 */
#include "framework/commands/FormOptions.h"

#include "desktop/Twips.h"
#include "framework/editing/EditorOptions.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>

namespace {

struct CheckBoxDesign {
    const char *caption;
    int left, top, width, height;   // twips
};

constexpr std::array<CheckBoxDesign, 4> Boxes{{
    {"Prompt when &deleting.", 120, 120, 2295, 255},
    {"&Print default values.", 120, 480, 2295, 255},
    {"Select &next at change.", 120, 840, 2415, 255},
    {"&Minimize when starting other tools.", 120, 1170, 3270, 255},
}};

// The margin kept right of and below the controls.
constexpr int Margin = 120;

// Works on its own copy of the caption and drops every ampersand: "Prompt when &deleting." becomes
// "Prompt when deleting.".
QString withoutAccessKey(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

}   // namespace

FormOptions::FormOptions(EditorOptions &options, QWidget *parent) : QDialog(parent), m_options(options)
{
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(QStringLiteral("VEZezi Options"));
    // The controls are laid out for a narrow dialog font of 8.25 points, as the
    // main window's are.
    QFont small = font();
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                       QStringLiteral("Helvetica"), small.family()});
    small.setPointSizeF(8.25);
    // Set before the boxes exist, since their size hints below are measured in this font.
    setFont(small);

    const std::array<bool, 4> values{options.optionDelete, options.optionPrintDefault,
                                     options.optionChangeSelNext, options.optionMinimizeOnUse};
    // Starts null, and uniting a null rectangle with another yields the other, so the first box
    // sets the initial extent.
    QRect used;
    for (int k = 1; k <= 4; ++k) {
        const CheckBoxDesign &design = Boxes.at(std::size_t(k - 1));
        auto *box = new QCheckBox(QString::fromLatin1(design.caption), this);
        box->setObjectName(QStringLiteral("CtrlOptionValue%1").arg(k));
        box->setAccessibleName(withoutAccessKey(box->text()));
        QRect rect = twipsToPixels(design.left, design.top, design.width, design.height);
        // A caption wider in the font in use than its planned rectangle is not cut.
        rect.setWidth(std::max(rect.width(), box->sizeHint().width()));
        box->setGeometry(rect);
        box->setChecked(values.at(std::size_t(k - 1)));
        // Slot 0 stays null because k starts at 1.
        CtrlOptionValue.at(std::size_t(k)) = box;
        used |= rect;
    }

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(twipsToPixels(1260, 1710, 975, 375));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(twipsToPixels(2340, 1710, 975, 375));
    used |= ButtonOk->geometry() | ButtonCancel->geometry();
    connect(ButtonOk, &QPushButton::clicked, this, &FormOptions::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &FormOptions::reject);

    // QRect::right() is left + width - 1, hence the + 1: a control at 8 that is 100 wide has
    // right() 107 and ends at 108.
    setFixedSize(used.right() + 1 + twipsToPixels(Margin), used.bottom() + 1 + twipsToPixels(Margin));
}

FormOptions::~FormOptions() = default;

void FormOptions::accept()
{
    m_options.optionDelete = CtrlOptionValue[1]->isChecked();
    m_options.optionPrintDefault = CtrlOptionValue[2]->isChecked();
    m_options.optionChangeSelNext = CtrlOptionValue[3]->isChecked();
    m_options.optionMinimizeOnUse = CtrlOptionValue[4]->isChecked();
    m_options.write();
    QDialog::accept();
}

// Once reject() has hidden the dialog, isVisible() is false, so a later activation change does not
// reject again.
void FormOptions::changeEvent(QEvent *event)
{
    // Another window became active (the user switched to another program): the
    // dialog closes as with Cancel.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        reject();
    QDialog::changeEvent(event);
}
