#pragma once
// A command line as bash reads it into words, for the completion: blanks between
// words, quotes and backslashes taken off, and for the word at the cursor the
// text that bash completes; and a word escaped for the shell again.

#include <QChar>
#include <QList>
#include <QString>

struct ShellWord {
    // The word as the program receives it: quotes and backslashes taken off.
    QString value;
    // Where in `value` the text that bash completes begins: after the last word
    // break outside quotes, or where a quote left open begins.
    qsizetype completedFrom = 0;
    // The quote left open at the end of the line (' or "), or none.
    QChar openQuote;

    // The text that bash completes.
    QString completedText() const { return value.mid(completedFrom); }
};

// The words of `line`, the last one the word at its end (empty after a blank).
// `wordBreaks` are the characters after which bash starts the text it
// completes (COMP_WORDBREAKS); blanks and quotes among them count as such.
QList<ShellWord> splitShellWords(const QString &line, const QString &wordBreaks);

// `text` as it is typed after the quote `openQuote` (none: outside quotes), so
// that the shell reads it back as it stands, as part of one word.
QString escapeForShell(const QString &text, QChar openQuote);
