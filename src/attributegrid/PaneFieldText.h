#pragma once
// One pane field's text and look, whatever control shows it: a single-line text
// field (QLineEdit), a multi-line one (QPlainTextEdit, QTextEdit), an editable
// drop-down list (QComboBox), or the attribute grid itself, which stands for its
// active value cell. The grid's value cells are QLineEdit or QComboBox widgets,
// so a cell can also be named directly.

#include <QColor>
#include <QString>

class QWidget;

// The text a field shows; empty for a null or unknown control. For a value too
// long to be shown whole (below), the whole value.
QString fieldText(const QWidget *control);
// Puts text into a field. A text longer than the field's typing limit is shown
// whole (the limit is raised to fit), so a long value is never cut.
//
// A value of more than LongValueShown characters would take the field's text
// layout seconds to minutes, the window frozen meanwhile: the field shows its
// beginning and how long it is, and is read-only while it shows it. The value
// stays whole: fieldText gives it back as long as the field shows it.
void setFieldText(QWidget *control, const QString &text);
inline constexpr int LongValueShown = 8192;

// Grey text marks a default placeholder; otherwise the field uses the window
// text colour. The grey is derived from the text and base colours of the palette
// the field inherits (defaultTextColour), and follows that palette when it
// changes, so that a default stays readable in a light and a dark palette alike.
bool fieldTextIsGrey(const QWidget *control);
void setFieldTextGrey(QWidget *control, bool grey);

// The colour of a default placeholder over `base`: `text` mixed with `base`, as
// little of `text` as gives the placeholder a contrast of at least
// DefaultTextContrast against `base` (the relative-luminance contrast that the
// web accessibility guidelines ask of text at level AA). Plainly lighter than
// `text` wherever `text` itself has a good contrast (black on white has 21:1, a
// light grey on a dark one about 16:1); `text` itself when it has no more than
// that.
QColor defaultTextColour(const QColor &text, const QColor &base);
inline constexpr double DefaultTextContrast = 4.5;

// The colour that marks a value breaking its rule, over `base`: a plain red
// where it stands out from `base` by a contrast of at least ProblemMarkContrast
// (what the web accessibility guidelines ask of a graphic that carries meaning),
// or else that red mixed with as little of `text` as gives it that contrast;
// `text` itself when it has no more than that.
QColor problemMarkColour(const QColor &text, const QColor &base);
inline constexpr double ProblemMarkContrast = 3.0;

// "(Default: " + default + ")", the placeholder of an unset attribute.
QString defaultPlaceholder(const QString &defaultValue);
// True when a text reads back as an empty value: it begins with "(default" in
// any letter case.
bool isDefaultPlaceholder(const QString &text);
// True when a field's text may be replaced by the first key typed into it: a
// "(Default: ...)" placeholder or the mixed-value marker "...".
bool showsPlaceholder(const QString &text);
