// A pane field's text and colour, for text fields, drop-down lists and the grid.
#include "attributegrid/PaneFieldText.h"
#include "attributegrid/AttributeGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace {

// The grid stands for its active value cell.
QWidget *resolved(QWidget *control)
{
    if (auto grid = qobject_cast<AttributeGrid *>(control))
        return grid->valueCell(grid->activeRow());
    return control;
}

const QWidget *resolved(const QWidget *control)
{
    return resolved(const_cast<QWidget *>(control));
}

// Raises a line's typing limit so that a longer text is shown whole.
void fitLimit(QLineEdit *line, const QString &text)
{
    if (line && line->maxLength() < text.size())
        line->setMaxLength(text.size());
}

// A long value's record on the field that shows its beginning: the whole value,
// the text shown for it, and whether the field was read-only before.
const char *const WholeValue = "zezWholeValue";
const char *const ShownForIt = "zezShownForWholeValue";
const char *const WasReadOnly = "zezReadOnlyBeforeWholeValue";

QString shortened(const QString &value)
{
    return value.left(LongValueShown) + QStringLiteral(" \u2026 (") + QString::number(value.size())
           + QStringLiteral(" characters in all: kept whole, shown in part and not editable here)");
}

// The part of a field that takes typing, and its read-only switch.
QWidget *typingPart(QWidget *control)
{
    if (auto combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return control;
}

bool isReadOnly(const QWidget *control)
{
    if (auto line = qobject_cast<const QLineEdit *>(control))
        return line->isReadOnly();
    if (auto plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->isReadOnly();
    if (auto rich = qobject_cast<const QTextEdit *>(control))
        return rich->isReadOnly();
    return false;
}

void setReadOnly(QWidget *control, bool readOnly)
{
    if (auto line = qobject_cast<QLineEdit *>(control))
        line->setReadOnly(readOnly);
    else if (auto plain = qobject_cast<QPlainTextEdit *>(control))
        plain->setReadOnly(readOnly);
    else if (auto rich = qobject_cast<QTextEdit *>(control))
        rich->setReadOnly(readOnly);
}

// Takes the record of a long value off the field, making it editable again.
void forgetWholeValue(QWidget *control)
{
    if (!control->property(WholeValue).isValid())
        return;
    if (QWidget *typing = typingPart(control))
        setReadOnly(typing, control->property(WasReadOnly).toBool());
    control->setProperty(WholeValue, QVariant());
    control->setProperty(ShownForIt, QVariant());
    control->setProperty(WasReadOnly, QVariant());
}

void rememberWholeValue(QWidget *control, const QString &value, const QString &shown)
{
    QWidget *typing = typingPart(control);
    control->setProperty(WholeValue, value);
    control->setProperty(ShownForIt, shown);
    control->setProperty(WasReadOnly, typing && isReadOnly(typing));
    if (typing)
        setReadOnly(typing, true);
}

QString shownText(const QWidget *control)
{
    if (auto line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (auto combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (auto rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    return QString();
}

void showText(QWidget *control, const QString &text)
{
    if (auto line = qobject_cast<QLineEdit *>(control)) {
        fitLimit(line, text);
        line->setText(text);
        line->home(false);   // a long value shows its beginning
    } else if (auto combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable()) {
            // The entry of the same text becomes current, so that leaving the
            // list does not pick it (and report an edit) by itself.
            fitLimit(combo->lineEdit(), text);
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
            combo->setEditText(text);
            combo->lineEdit()->home(false);
        } else {
            combo->setCurrentIndex(combo->findText(text));
        }
    } else if (auto plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->setPlainText(text);
    } else if (auto rich = qobject_cast<QTextEdit *>(control)) {
        rich->setPlainText(text);
    }
}

// ---- The colour of defaults ----

// A colour's relative luminance, from its sRGB channels.
double luminance(const QColor &colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double contrast(const QColor &one, const QColor &other)
{
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor opaque(const QColor &colour)
{
    QColor rgb = colour.toRgb();
    rgb.setAlpha(255);
    return rgb;
}

// `share` of `text` over the rest of `base`, channel by channel.
QColor mixed(const QColor &text, const QColor &base, double share)
{
    const auto channel = [share](int t, int b) { return int(std::lround(b + (t - b) * share)); };
    return QColor(channel(text.red(), base.red()), channel(text.green(), base.green()),
                  channel(text.blue(), base.blue()));
}

// `from` mixed with as little of `towards` as gives a contrast of at least
// `wanted` against `base`, to within a 1/4096 of `towards`; `from` itself where
// it has that contrast, `towards` where even it has no more.
QColor leastMixReaching(const QColor &towards, const QColor &from, const QColor &base, double wanted)
{
    const QColor opaqueTowards = opaque(towards);
    const QColor opaqueFrom = opaque(from);
    const QColor opaqueBase = opaque(base);
    if (contrast(opaqueTowards, opaqueBase) <= wanted)
        return opaqueTowards;
    if (contrast(opaqueFrom, opaqueBase) >= wanted)
        return opaqueFrom;
    double least = 0;
    double enough = 1;
    for (int step = 0; step < 12; ++step) {
        const double share = (least + enough) / 2;
        if (contrast(mixed(opaqueTowards, opaqueFrom, share), opaqueBase) >= wanted)
            enough = share;
        else
            least = share;
    }
    return mixed(opaqueTowards, opaqueFrom, enough);
}

// The palette a field has without a colour of its own: its parent's, or the
// application's for a window.
QPalette inheritedPalette(const QWidget *control)
{
    const QWidget *parent = control->isWindow() ? nullptr : control->parentWidget();
    return parent ? parent->palette() : QApplication::palette(control);
}

// Gives the field the default colour of the palette it inherits, in the active
// and inactive windows alike; its placeholder role holds the same colour, which
// marks the field as grey (fieldTextIsGrey).
void showDefaultColour(QWidget *control)
{
    const QPalette inherited = inheritedPalette(control);
    QPalette palette = control->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor grey =
            defaultTextColour(inherited.color(group, QPalette::Text), palette.color(group, QPalette::Base));
        palette.setColor(group, QPalette::Text, grey);
        palette.setColor(group, QPalette::PlaceholderText, grey);
    }
    const QPalette &own = control->palette();
    if (palette != own || palette.resolveMask() != own.resolveMask())
        control->setPalette(palette);
}

// While a field is grey, a change of the palette it inherits (the window's or the
// application's) gives it the default colour of the new palette.
class PaletteFollower : public QObject {
public:
    explicit PaletteFollower(QWidget *control) : QObject(control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange && watched == parent()) {
            auto *control = static_cast<QWidget *>(watched);
            if (fieldTextIsGrey(control))
                showDefaultColour(control);
        }
        return false;
    }
};

const char *const FollowsPalette = "zezFollowsPalette";

void followPalette(QWidget *control)
{
    if (control->property(FollowsPalette).toBool())
        return;
    control->setProperty(FollowsPalette, true);
    new PaletteFollower(control);
}

}   // namespace

QString fieldText(const QWidget *control)
{
    control = resolved(control);
    if (!control)
        return QString();
    QString shown = shownText(control);
    const QVariant whole = control->property(WholeValue);
    if (whole.isValid() && shown == control->property(ShownForIt).toString())
        return whole.toString();
    return shown;
}

void setFieldText(QWidget *control, const QString &text)
{
    control = resolved(control);
    if (!control)
        return;
    forgetWholeValue(control);
    if (text.size() <= LongValueShown) {
        showText(control, text);
        return;
    }
    const QString shown = shortened(text);
    showText(control, shown);
    rememberWholeValue(control, text, shown);
}

bool fieldTextIsGrey(const QWidget *control)
{
    control = resolved(control);
    if (!control)
        return false;
    const QPalette &palette = control->palette();
    return palette.color(QPalette::Active, QPalette::Text)
           == palette.color(QPalette::Active, QPalette::PlaceholderText);
}

void setFieldTextGrey(QWidget *control, bool grey)
{
    control = resolved(control);
    if (!control)
        return;
    if (grey) {
        showDefaultColour(control);
        followPalette(control);
    } else if (fieldTextIsGrey(control)) {
        // Back to the palette the field inherits: its normal text colour, and
        // whatever the window's palette becomes later.
        control->setPalette(QPalette());
    }
}

QColor defaultTextColour(const QColor &text, const QColor &base)
{
    // The contrast grows with the share of the text colour over the base.
    return leastMixReaching(text, base, base, DefaultTextContrast);
}

QColor problemMarkColour(const QColor &text, const QColor &base)
{
    return leastMixReaching(text, QColor(0xd0, 0x1c, 0x1c), base, ProblemMarkContrast);
}

QString defaultPlaceholder(const QString &defaultValue)
{
    return QStringLiteral("(Default: ") + defaultValue + QLatin1Char(')');
}

bool isDefaultPlaceholder(const QString &text)
{
    return text.left(8).toLower() == QLatin1String("(default");
}

bool showsPlaceholder(const QString &text)
{
    return text.left(9).toLower() == QLatin1String("(default:") || text == MixedValue;
}
