#pragma once
// Every way the editor reads a number from text: the values the user types, the
// values stored in settings and configuration files, and the option switches.
// One scanner finds the number at the front of a text; the readers differ only in
// where blanks may stand and which parts of a number they accept.

#include <QString>
#include <optional>

// A whole number for a range check. Blanks (any white space) around the number are
// allowed; a fraction is rounded to the nearest whole number, ties to even; a text
// that is no number, or whose value lies beyond the 32-bit range, gives nothing.
//
// Accepted spellings, in the user's locale and in the C locale (the first that
// reads the text wins): plain decimal digits with an optional sign, a decimal
// separator ("9600.4", and "9600,4" where the locale writes it so), and exponent
// notation ("1e3"). Digit group separators ("9,600") are refused, and so is a
// text holding the user's group separator even where the plain form would read
// it: with a locale that writes 1.234,5, "1.025" is refused rather than read as 1.
// Infinity and NaN spellings are refused.
std::optional<int> readWholeNumber(const QString &text);

// A lenient number: blanks, tabs and line feeds anywhere are ignored; reading
// stops at the first character that cannot continue the number (sign, digits, one
// '.', an exponent E or D with its own sign and digits); no number reads as 0.
// The value is returned as read, fraction included; a value too large for a
// double is an infinity of its sign.
double readLeadingNumber(const QString &text);

// The integer at the start of a stored value: blanks and tabs before it skipped,
// an optional sign, decimal digits; nothing when no digit follows. Values beyond
// the 32-bit range are held at its ends.
std::optional<int> readLeadingInteger(const QString &text);

// An option switch as the settings hold it: blanks and tabs before it skipped,
// the decimal number (sign, digits, fraction, exponent E) read up to the first
// character that does not belong to it, rounded to an integer (halves to even)
// and held within the 16-bit range; no number is 0.
int optionNumber(const QString &text);
