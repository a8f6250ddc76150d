// One section of a profile file's bytes changed and every other byte left as it
// is: the section found as the reader finds it (the first of its name, a header
// line by the reader's rule), written back in the profile's form, a missing one
// added at the end on a line of its own, and a UTF-16 file left to a whole
// rewrite.
#include "core/ProfileSection.h"
#include "core/ProfileText.h"

#include <QTest>

namespace {

// The file's bytes after the change: Key set to Value in the section.
std::optional<QByteArray> withValue(const QByteArray &bytes, const QString &section, const QString &key,
                                    const QString &value)
{
    const std::optional<ProfileBytesChange> edit = changeSectionBytes(bytes, section, [&](ProfileSection &s) {
        s.setValue(key, value);
        return true;
    });
    if (!edit)
        return std::nullopt;
    QByteArray after = bytes;
    return after.replace(edit->offset, edit->length, edit->bytes);
}

}   // namespace

class TestSectionChange : public QObject {
    Q_OBJECT
private slots:
    void oneSectionChangesAndTheRestStays_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("after");
        const QByteArray others = "; kept\n[Other Tool]\nA = 1\n\n";
        QTest::newRow("a section between others, theirs in LF")
            << others + "[Tool]\nKey=old\n[Last]\nB=2\n"
            << "tool" << others + "[Tool]\r\nKey=new\r\n[Last]\nB=2\n";
        QTest::newRow("the section last, without a final line break")
            << others + "[Tool]\r\nKey=old"
            << "Tool" << others + "[Tool]\r\nKey=new\r\n";
        QTest::newRow("a key added before the section's closing blank line")
            << QByteArray("[Tool]\r\nOther=x\r\n\r\n[Last]\r\n") << "Tool"
            << QByteArray("[Tool]\r\nOther=x\r\nKey=new\r\n\r\n[Last]\r\n");
        QTest::newRow("only the first section of the name")
            << QByteArray("[Tool]\r\nKey=old\r\n[tool]\r\nKey=other\r\n") << "Tool"
            << QByteArray("[Tool]\r\nKey=new\r\n[tool]\r\nKey=other\r\n");
        QTest::newRow("a header with blanks around it")
            << QByteArray("[A]\r\n  [ Tool ] \t\r\nKey=old\r\n") << "Tool"
            << QByteArray("[A]\r\n[Tool]\r\nKey=new\r\n");
        QTest::newRow("a no-break space before a header (Windows-1252)")
            << QByteArray("[A]\r\n\xA0[Tool]\r\nKey=old\r\n") << "Tool"
            << QByteArray("[A]\r\n[Tool]\r\nKey=new\r\n");
        QTest::newRow("lines that are no headers")
            << QByteArray("[Tool]\r\n[Unclosed\r\nKey=old\r\nx=[Tool]\r\n") << "Tool"
            << QByteArray("[Tool]\r\n[Unclosed\r\nKey=new\r\nx=[Tool]\r\n");
        QTest::newRow("lone CR line ends") << QByteArray("[A]\rB=1\r[Tool]\rKey=old\r[C]\r") << "Tool"
                                           << QByteArray("[A]\rB=1\r[Tool]\r\nKey=new\r\n[C]\r");
        QTest::newRow("missing, after a last line without a line break")
            << QByteArray("[A]\nB=1") << "Tool" << QByteArray("[A]\nB=1\r\n[Tool]\r\nKey=new\r\n");
        QTest::newRow("missing, in an empty file")
            << QByteArray() << "Tool" << QByteArray("[Tool]\r\nKey=new\r\n");
        QTest::newRow("UTF-8 after its mark")
            << QByteArray("\xEF\xBB\xBF[A]\nName=\xC3\xA6\n[Tool]\nKey=old\n") << "Tool"
            << QByteArray("\xEF\xBB\xBF[A]\nName=\xC3\xA6\n[Tool]\r\nKey=n\xC3\xA9w\r\n");
        QTest::newRow("UTF-8, a second mark before a header is text")
            << QByteArray("\xEF\xBB\xBF[A]\n\xEF\xBB\xBF[Tool]\nKey=old\n") << "Tool"
            << QByteArray("\xEF\xBB\xBF[A]\n\xEF\xBB\xBF[Tool]\nKey=old\n[Tool]\r\nKey=n\xC3\xA9w\r\n");
        QTest::newRow("missing, in a file of a UTF-8 mark alone")
            << QByteArray("\xEF\xBB\xBF") << "Tool" << QByteArray("\xEF\xBB\xBF[Tool]\r\nKey=n\xC3\xA9w\r\n");
    }
    void oneSectionChangesAndTheRestStays()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QByteArray, after);
        // A UTF-8 file is given a character that Windows-1252 holds as well.
        const QString value = before.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8("n\xC3\xA9w") : "new";
        QCOMPARE(withValue(before, section, "Key", value), std::optional<QByteArray>(after));
        // The reader finds the change where the section is looked up.
        ProfileTree read = readProfileBytes(after);
        QVERIFY(read.findSection(section));
        QCOMPARE(read.findSection(section)->value("Key"), std::optional<QString>(value));
    }

    // A change that leaves the section alone gives its bytes as they are, so that
    // nothing is written; and a UTF-16 file, whose lines are no byte lines, is
    // not changed here at all.
    void noChangeAndUtf16GiveNothingToWrite()
    {
        const QByteArray bytes = "[A]\nB=1\n[Tool]\nKey = old\n[C]\n";
        const std::optional<ProfileBytesChange> kept =
            changeSectionBytes(bytes, "Tool", [](ProfileSection &) { return false; });
        QVERIFY(kept);
        QCOMPARE(kept->offset, qsizetype(8));
        QCOMPARE(kept->bytes, bytes.mid(kept->offset, kept->length));
        QCOMPARE(kept->bytes, QByteArray("[Tool]\nKey = old\n"));
        for (const QByteArray &mark : {QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF")})
            QVERIFY(!withValue(mark + QByteArray("[\0T\0]\0", 6), "T", "K", "V"));
    }
};

QTEST_GUILESS_MAIN(TestSectionChange)
#include "tst_sectionchange.moc"
