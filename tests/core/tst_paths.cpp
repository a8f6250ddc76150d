// Logical paths: aliases, their defaults and the letter case of existing names.
#include "core/LogicalPaths.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::EnvironmentValue;

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void resolvesAliasesAndLetterCase_data()
    {
        QTest::addColumn<QString>("logical");
        QTest::addColumn<QString>("expected");   // "<win>" and "<prod>" stand for the folders
        QTest::newRow("file in Win:") << "Win:\\VEZuzi.Ini"
                                      << "<win>/VEZuzi.Ini";
        QTest::newRow("alias in other case") << "WIN:\\VEZuzi.Ini"
                                             << "<win>/VEZuzi.Ini";
        QTest::newRow("file in other case") << "Win:\\vezuzi.ini"
                                            << "<win>/VEZuzi.Ini";
        QTest::newRow("folder and file in other case") << "win:\\SUB\\DEEP\\file.TXT"
                                                       << "<win>/Sub/Deep/File.txt";
        QTest::newRow("forward slashes") << "Win:/sub/deep/file.txt"
                                         << "<win>/Sub/Deep/File.txt";
        // The existing folder sub gets the case it has on disk, Sub, while the missing New.Ini
        // stays as typed.
        QTest::newRow("missing file keeps spelling") << "Win:\\sub\\New.Ini"
                                                     << "<win>/Sub/New.Ini";
        // Nothing below a missing folder can be looked up, so sub stays in lower case although the
        // Win folder itself holds a Sub.
        QTest::newRow("below a missing folder") << "Win:\\Nowhere\\sub"
                                                << "<win>/Nowhere/sub";
        // A pattern is not the name of a file, so *.TXT keeps its case even though File.txt lies
        // deeper down; the folder before it is still corrected.
        QTest::newRow("pattern") << "Win:\\Sub\\*.TXT"
                                 << "<win>/Sub/*.TXT";
        QTest::newRow("trailing separator kept") << "Win:\\sub\\"
                                                 << "<win>/Sub/";
        QTest::newRow("alias alone") << "Win:"
                                     << "<win>";
        QTest::newRow("Prod:") << "Prod:\\system\\Rovantel.exe"
                               << "<prod>/System/Rovantel.Exe";
        // The separators change, but without an alias no folder is put in front.
        QTest::newRow("no alias, only normalised") << "\\tmp\\Some\\file.ini"
                                                   << "/tmp/Some/file.ini";
        QTest::newRow("drive letter is no alias") << "C:\\Data\\x.ini"
                                                  << "C:/Data/x.ini";
        // A name that has no folder stays in the path with its colon, and only the separator after
        // it changes.
        QTest::newRow("alias without folder") << "Nothing:\\x.ini"
                                              << "Nothing:/x.ini";
        // Only the first colon ends the alias; a later one belongs to the file name.
        QTest::newRow("colon in the rest") << "Win:\\a:b.ini"
                                           << "<win>/a:b.ini";
    }
    void resolvesAliasesAndLetterCase()
    {
        QFETCH(QString, logical);
        QFETCH(QString, expected);
        TestSupport::Folders folders;
        // Keeps a value from the tester's own environment from giving Nothing: a folder, which
        // would break the row "alias without folder".
        EnvironmentValue nothing("VELMORA_NOTHING", std::nullopt);
        QVERIFY(QDir(folders.win()).mkpath("Sub/Deep"));
        QVERIFY(TestSupport::writeFile(folders.win() + "/VEZuzi.Ini", "[VEZuzi]\r\n"));
        QVERIFY(TestSupport::writeFile(folders.win() + "/Sub/Deep/File.txt", "x"));
        QVERIFY(TestSupport::writeFile(folders.prod() + "/System/Rovantel.Exe", "x"));
        // The folders get their paths only when the test runs, so the rows hold marks that are
        // replaced here.
        expected.replace("<win>", folders.win()).replace("<prod>", folders.prod());
        QCOMPARE(PhysicalPath(logical), expected);
    }

    void exactSpellingWinsOverOtherCase()
    {
        TestSupport::Folders folders;
        QVERIFY(TestSupport::writeFile(folders.win() + "/a.ini", "lower"));
        QVERIFY(TestSupport::writeFile(folders.win() + "/A.INI", "upper"));
        // Asked in both directions: a lookup that took the first name equal but for its case would
        // get one of the two wrong. This needs a file system that tells a.ini from A.INI.
        QCOMPARE(PhysicalPath("Win:\\A.INI"), folders.win() + "/A.INI");
        QCOMPARE(PhysicalPath("Win:\\a.ini"), folders.win() + "/a.ini");
    }

    void anyAliasComesFromItsVariable()
    {
        QTemporaryDir dir;
        EnvironmentValue data("VELMORA_DATA", dir.path().toLocal8Bit());
        // The variable's name has the alias in capitals, and the alias is found as data and as
        // Data alike.
        QCOMPARE(aliasFolder("data"), dir.path());
        QCOMPARE(PhysicalPath("Data:\\x"), dir.path() + "/x");
    }

    void winDefaultsToTheUsersConfigFolder()
    {
        QTemporaryDir dir;
        EnvironmentValue win("VELMORA_WIN", QByteArray());   // empty counts as unset
        {
            // The block ends this setting before the same variable is set again below, so the two
            // never overlap.
            EnvironmentValue config("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
            QCOMPARE(aliasFolder("Win"), dir.path() + "/velmora/Win");
        }
        EnvironmentValue config("XDG_CONFIG_HOME", std::nullopt);
        QCOMPARE(aliasFolder("Win"), QDir::homePath() + "/.config/velmora/Win");
    }

    void prodDefaultsToTheInstalledThenTheBuildFolder()
    {
        EnvironmentValue prod("VELMORA_PROD", std::nullopt);
        // An installed folder is preferred to the build folder, so on such a computer the
        // comparison below could not hold.
        if (QFileInfo(ZEZ_INSTALL_DATA_DIR "/Prod").isDir())
            QSKIP("the program is installed on this computer");
        QCOMPARE(aliasFolder("Prod"), QString(ZEZ_BUILD_PROD_DIR));

        // The data folder beside the program comes first.
        const QString share = QCoreApplication::applicationDirPath() + "/../share";
        // The test deletes the whole share folder at its end, so it must not run where one already
        // exists with other content.
        if (QFileInfo::exists(share))
            QSKIP("a share folder lies beside the test program");
        QVERIFY(QDir().mkpath(share + "/zaderadododar-ezaz/Prod"));
        // The result is kept and the folder removed before comparing: a failing QCOMPARE leaves
        // the function at once, and a share folder left behind would make the next run skip.
        const QString found = aliasFolder("Prod");
        QDir(share).removeRecursively();
        // The expected path is cleaned because share contains "/../", which the found path must
        // not.
        QCOMPARE(found, QDir::cleanPath(share + "/zaderadododar-ezaz/Prod"));
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
