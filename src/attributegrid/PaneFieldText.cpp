// A pane field's text and colour, for text fields, drop-down lists and the grid.
#include "attributegrid/PaneFieldText.h"
#include "attributegrid/AttributeGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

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
        QPalette palette = control->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive})
            palette.setBrush(group, QPalette::Text, palette.brush(group, QPalette::PlaceholderText));
        control->setPalette(palette);
    } else if (fieldTextIsGrey(control)) {
        // Back to the palette the field inherits: its normal text colour, and
        // whatever the window's palette becomes later.
        control->setPalette(QPalette());
    }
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
