// The name-pattern match used by Find.
#include "core/NamePattern.h"

#include <QTest>

class TestPattern : public QObject {
    Q_OBJECT
private slots:
    void match_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("expected");

        // Plain characters cover the whole text, in any letter case.
        QTest::newRow("same") << "COM1"
                              << "COM1" << true;
        QTest::newRow("other case") << "Com1"
                                    << "cOM1" << true;
        // The pattern must use up the whole text: COM1 fits the start, but the 2 is left over.
        QTest::newRow("prefix only") << "COM12"
                                     << "COM1" << false;
        QTest::newRow("empty both") << ""
                                    << "" << true;
        // An empty pattern fits only an empty text; it does not mean "anything".
        QTest::newRow("empty pattern") << "x"
                                       << "" << false;
        // Letter case is also ignored outside ASCII, here for ä and Ä.
        QTest::newRow("umlaut case") << QString::fromUtf8("Zähler") << QString::fromUtf8("ZÄHLER") << true;

        // ? and *
        QTest::newRow("? one") << "COM1"
                               << "CO?1" << true;
        // The ? takes the 1, and then the pattern's own 1 finds no character left.
        QTest::newRow("? not none") << "CO1"
                                    << "CO?1" << false;
        QTest::newRow("* none") << "Spare"
                                << "Spare*" << true;
        QTest::newRow("* run") << "Spare channel 4"
                               << "*channel*" << true;
        QTest::newRow("* on empty") << ""
                                    << "*" << true;
        QTest::newRow("** on empty") << ""
                                     << "**" << true;
        QTest::newRow("* then missing") << "Spare"
                                        << "*x" << false;
        // With the star empty, bc fits but d meets the second b. The star must then grow to take
        // "bc", after which bcd fits the last three characters.
        QTest::newRow("* backtracks") << "abcbcd"
                                      << "a*bcd" << true;
        QTest::newRow("two stars in order") << "Line to Hall 2"
                                            << "*to*2" << true;
        // The only 2 is the last character, so nothing is left after it for "to".
        QTest::newRow("two stars wrong order") << "Line to Hall 2"
                                               << "*2*to" << false;
        QTest::newRow("find-next form") << "Serial Port COM3"
                                        << "*port*" << true;

        // # is one decimal digit
        QTest::newRow("# digit") << "COM3"
                                 << "COM#" << true;
        QTest::newRow("# needs one") << "COM"
                                     << "COM#" << false;
        QTest::newRow("# not a letter") << "COMX"
                                        << "COM#" << false;
        // The # takes the 1 and the 2 is left over; a longer number needs one # for each digit or
        // a star.
        QTest::newRow("# just one") << "COM12"
                                    << "COM#" << false;
        // The first star takes "Port ", the # one digit, and the last star the rest.
        QTest::newRow("*# later digit") << "Port 9600"
                                        << "*#*" << true;

        // Lists and ranges
        QTest::newRow("list in") << "b"
                                 << "[abc]" << true;
        QTest::newRow("list out") << "d"
                                  << "[abc]" << false;
        // Lists ignore letter case as plain characters do, and the ranges below do so in both
        // directions.
        QTest::newRow("list case") << "B"
                                   << "[abc]" << true;
        QTest::newRow("range in") << "COMd"
                                  << "COM[A-F]" << true;
        QTest::newRow("range out") << "COMg"
                                   << "COM[A-F]" << false;
        QTest::newRow("range lower pattern") << "D"
                                             << "[a-f]" << true;
        QTest::newRow("digit range") << "7"
                                     << "[0-9]" << true;
        // A list may hold several ranges without a separator; x lies in the second, x-z.
        QTest::newRow("two ranges") << "x"
                                    << "[a-cx-z]" << true;
        QTest::newRow("negated in") << "x"
                                    << "[!abc]" << true;
        // The negation ignores case too: A counts as the a that is excluded.
        QTest::newRow("negated out") << "A"
                                     << "[!abc]" << false;
        QTest::newRow("negated range") << "5"
                                       << "[!a-z]" << true;
        QTest::newRow("literal ? in list") << "Why?"
                                           << "Why[?]" << true;
        // Between brackets ?, * and # stand for themselves, which is how a pattern asks for these
        // characters.
        QTest::newRow("? in list is not any") << "Whyx"
                                              << "Why[?]" << false;
        QTest::newRow("literal * in list") << "a*b"
                                           << "a[*]b" << true;
        QTest::newRow("literal # in list") << "#1"
                                           << "[#]1" << true;
        // A hyphen makes a range only between two characters; at either end of the list it is an
        // ordinary member.
        QTest::newRow("hyphen first") << "-"
                                      << "[-a]" << true;
        QTest::newRow("hyphen last") << "-"
                                     << "[a-]" << true;
        QTest::newRow("list one char") << "ab"
                                       << "[ab]" << false;

        // Malformed patterns: decided, never a crash.
        QTest::newRow("unclosed [ is literal") << "a[b"
                                               << "a[b" << true;
        // Without a closing bracket the [ is a plain character, and the * after it is again a
        // wildcard that takes "xyz".
        QTest::newRow("unclosed [ then wildcard") << "[xyz"
                                                  << "[*" << true;
        QTest::newRow("unclosed [ needs [") << "ab"
                                            << "a[b" << false;
        QTest::newRow("lone [") << "["
                                << "[" << true;
        QTest::newRow("empty list matches nothing") << "a"
                                                    << "a[]" << false;
        // An empty list still asks for one character and accepts none. If it were skipped as
        // having no width, a[]b would match ab.
        QTest::newRow("empty list not zero width") << "ab"
                                                   << "a[]b" << false;
        // Negating an empty list excludes nothing, so it accepts one character of any kind, much
        // as ? does.
        QTest::newRow("[!] any one") << "x"
                                     << "[!]" << true;
        // The ends of a range count in either order, so z-a covers m just as a-z does.
        QTest::newRow("backward range") << "m"
                                        << "[z-a]" << true;
        // A ] that no [ has opened is a plain character.
        QTest::newRow("lone ]") << "a]"
                                << "a]" << true;
    }
    void match()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, expected);
        QCOMPARE(matchesNamePattern(text, pattern), expected);
    }

    // Many stars against a long text that does not match must still end quickly;
    // a naive backtracking match would take exponential time here.
    void manyStarsDoNotBlowUp()
    {
        // The text has no b, so the match can fail only after the stars have been tried; sharing
        // out 5000 equal letters among them in every possible way would not end in useful time.
        const QString text(5000, QLatin1Char('a'));
        const QString pattern = QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b");
        QVERIFY(!matchesNamePattern(text, pattern));
        // The same pattern with a b at the end of the text must match, which shows that the quick
        // refusal above does not come from giving up early on long input.
        QVERIFY(matchesNamePattern(text + QLatin1Char('b'), pattern));
    }
};

QTEST_APPLESS_MAIN(TestPattern)
#include "tst_pattern.moc"
