// Splitting a command line as bash does, and quoting a word for it.
#include "cli/ShellWords.h"

namespace {

const QChar SingleQuote = QLatin1Char('\'');
const QChar DoubleQuote = QLatin1Char('"');
const QChar Backslash = QLatin1Char('\\');

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// The characters that mean something to the shell outside quotes.
bool isSpecialToShell(QChar c)
{
    return isBlank(c) || QStringLiteral("'\"\\$`;&|<>()*?[]{}!#~^").contains(c);
}

}   // namespace

// One pass over the line, where a null `quote` means outside quotes. The two quoted states take
// their character and move on, so blanks and word breaks inside quotes end nothing.
QList<ShellWord> splitShellWords(const QString &line, const QString &wordBreaks)
{
    QList<ShellWord> words;
    ShellWord word;
    // Tells a quoted empty word from a run of blanks: `a '' b` gives three words, the second one
    // empty.
    bool inWord = false;
    QChar quote;
    qsizetype quoteStart = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quote == SingleQuote) {
            if (c == SingleQuote)
                quote = QChar();
            else
                word.value += c;
            continue;
        }
        if (quote == DoubleQuote) {
            if (c == DoubleQuote)
                quote = QChar();
            else if (c == Backslash && i + 1 < line.size()
                     && QStringLiteral("$`\"\\").contains(line.at(i + 1)))
                word.value += line.at(++i);
            else
                word.value += c;
            continue;
        }
        if (isBlank(c)) {
            if (inWord)
                words << word;
            word = ShellWord();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == Backslash) {
            if (i + 1 < line.size())
                word.value += line.at(++i);
        } else if (c == SingleQuote || c == DoubleQuote) {
            quote = c;
            quoteStart = word.value.size();
        } else {
            word.value += c;
            // The offset counts in `value`, not in the line. With = as a word break, `a=b` sets 2,
            // while `a\=b` leaves 0, as an escaped character does not come here.
            if (wordBreaks.contains(c))
                word.completedFrom = word.value.size();
        }
    }
    // Inside a quote left open bash completes the text after it.
    if (!quote.isNull()) {
        // This replaces the offset of an earlier word break: `a"b=c` completes from 1, the text
        // b=c.
        word.openQuote = quote;
        word.completedFrom = quoteStart;
    }
    // Added even when empty, so the result has at least one word and the last is the one at the
    // cursor.
    words << word;
    return words;
}

QString escapeForShell(const QString &text, QChar openQuote)
{
    QString escaped;
    for (const QChar c : text) {
        // Single quotes allow no escape inside them, so the quote is closed, an escaped one added
        // and the quote opened again: it's becomes it'\''s.
        if (openQuote == SingleQuote && c == SingleQuote)
            escaped += QStringLiteral("'\\''");
        else if ((openQuote == DoubleQuote && QStringLiteral("$`\"\\").contains(c))
                 || (openQuote.isNull() && isSpecialToShell(c)))
            escaped += QString(Backslash) + c;
        else
            escaped += c;
    }
    return escaped;
}
