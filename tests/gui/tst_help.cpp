// The Help menu on the real window: F1 and the help viewer, the help that opens
// by itself at start-up, the help date written at the end, the help hidden with
// the minimised window, and the About and Revisions boxes.
#include "GuiEditor.h"
#include "core/SettingsFiles.h"
#include "core/SharedTexts.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/help/HelpDate.h"
#include "framework/help/HelpViewer.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

namespace {

// Serves as window title text and also as the section of TAVsys.Ini under which HelpDate and
// WindowHeight are read below.
const QString Title = Gui::Title;
// Goes into the page's title tag, and is expected back as the viewer's window title and as its
// accessible name.
const QString HelpTitle = QStringLiteral("A help page");

// The window on the tests' channels, with or without a help page, and with a help
// date that has come or not.
struct HelpEditor : Gui::Editor {
    enum Page { WithPage, WithoutPage };
    enum Date { HelpPostponed, HelpDue };

    // Writes the page and the date before any test calls start() or startShown(), since the start
    // is what looks at them. HelpDue writes no date here, and the help is then expected to open by
    // itself. A QVERIFY that fails in here leaves only the constructor: the failure is recorded,
    // but the test body still runs on.
    explicit HelpEditor(Page page = WithPage, Date date = HelpPostponed)
    {
        if (page == WithPage)
            QVERIFY(TestSupport::writeFile(helpPath(), "<html><head><title>" + HelpTitle.toUtf8()
                                                           + "</title></head><body><h1>Help</h1>"
                                                             "<p>How to edit channels.</p></body></html>"));
        // A help date that has not come yet: no help opens by itself.
        if (date == HelpPostponed)
            QVERIFY(
                TAVintpSetProfileString("TAVsys.Ini", Title, "HelpDate",
                                        HelpDate::dayNumberText(QDateTime::currentDateTime().addDays(10))));
    }

    QString helpPath() const { return folders.prod() + QStringLiteral("/System/Zaderadododar Ezaz.Html"); }
    // Null until a viewer has been made, and null again after the program has ended, so tests ask
    // anew instead of relying on an earlier pointer across those points.
    HelpViewer *viewer() { return framework().helpCommands().helpObject(); }

    // Presses F1 in the active main window; the viewer once it is shown, or
    // nullptr when none is.
    HelpViewer *pressF1()
    {
        // F1 acts as a shortcut of the window, which Qt matches only while that window is active;
        // without the wait the key could be lost.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        QTest::keyClick(window.get(), Qt::Key_F1);
        // The viewer is looked up again on each poll, because the first F1 creates it while this
        // waits. A viewer that is already visible ends the wait at once.
        return QTest::qWaitFor([&] { return viewer() && viewer()->isVisible(); }) ? viewer() : nullptr;
    }
};

QCheckBox *autoShowBox(HelpViewer *viewer)
{
    return viewer->findChild<QCheckBox *>(QStringLiteral("HelpAutoShow"));
}

}   // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    // Runs before each test and each data row, so the counts of shown messages below concern that
    // run alone.
    void init() { MessageSeam::clear(); }
    // An answer still queued means that a message the test expected never came up.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void f1TwiceShowsOneViewerAndSetsAutoShowOnlyWhenItIsCreated()
    {
        HelpEditor editor;
        QVERIFY(editor.startShown());
        // The postponed date kept the start from opening the help; this proves that the viewer
        // found next was made by F1.
        QVERIFY(!editor.viewer());

        HelpViewer *viewer = editor.pressF1();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), HelpTitle);
        QVERIFY(viewer->findChild<QTextBrowser *>()->toPlainText().contains("How to edit channels."));
        QVERIFY(!viewer->autoShow());

        // The user asks for the help at every start and closes the viewer.
        QTest::mouseClick(autoShowBox(viewer), Qt::LeftButton);
        QVERIFY(viewer->autoShow());
        QTest::mouseClick(viewer->findChild<QPushButton *>(QStringLiteral("HelpClose")), Qt::LeftButton);
        QVERIFY(!viewer->isVisible());

        // The same pointer shows that closing only hid the viewer. The tick set by the user must
        // survive too: a second F1 that set the box afresh would turn it off again, as it was
        // after the first.
        QCOMPARE(editor.pressF1(), viewer);
        QVERIFY(viewer->autoShow());
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // The viewer is a window of the program: its icon, a window to a screen
    // reader, named by the page's title; Esc closes it.
    void viewerIsAWindowOfTheProgramThatEscCloses()
    {
        HelpEditor editor;
        QVERIFY(editor.startShown());
        HelpViewer *viewer = editor.pressF1();
        QVERIFY(viewer);
        // Activation arrives asynchronously from the window system, and the focus set further down
        // takes effect only in an active window.
        QTRY_VERIFY(viewer->isActiveWindow());
        // Checked first because two null icons both have the cache key 0 and would pass the
        // comparison that follows.
        QVERIFY(!editor->windowIcon().isNull());
        QCOMPARE(viewer->windowIcon().cacheKey(), editor->windowIcon().cacheKey());
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(viewer);
        QVERIFY(frame);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), HelpTitle);

        // Esc is sent to the page's text, where a reader's focus would be, so the test also covers
        // the key getting from the child widget to the viewer.
        viewer->findChild<QTextBrowser *>()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!viewer->isVisible());
        QVERIFY(editor->isVisible());
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    void helpWithoutAFileSaysSo_data()
    {
        QTest::addColumn<bool>("toolHasHelp");
        QTest::newRow("the tool names no help file") << false;
        QTest::newRow("the help file is not there") << true;
    }
    void helpWithoutAFileSaysSo()
    {
        QFETCH(bool, toolHasHelp);
        HelpEditor editor(HelpEditor::WithoutPage);
        editor.start();
        // Cleared after the start, so the command has to look at the descriptor when it is
        // triggered.
        if (!toolHasHelp)
            editor.access().descriptor.helpFile.clear();
        // Queued before the trigger, because the message is shown and answered before trigger()
        // returns.
        MessageSeam::queueAnswer(MessageButton::Ok);
        editor->control<QAction>("MenuHelpCmd")->trigger();
        QCOMPARE(MessageSeam::shown().size(), 1);
        const QString notice = MessageSeam::shown().constFirst();
        // The wording of the reason is left open; the size check only demands that some text
        // follows the colon.
        if (toolHasHelp)
            QVERIFY2(notice.startsWith("Can not show the help file " + editor.helpPath() + ": ")
                         && notice.size() > ("Can not show the help file " + editor.helpPath() + ": ").size(),
                     qPrintable(notice));
        else
            QCOMPARE(notice, QStringLiteral("There is no help available."));
        // No empty viewer is left behind.
        HelpViewer *viewer = editor.viewer();
        // Either outcome is accepted: no viewer made at all, or one made and kept hidden.
        QVERIFY(!viewer || !viewer->isVisible());
    }

    void helpDateAtTheEndFollowsTheViewer_data()
    {
        QTest::addColumn<bool>("helpDue");   // the help date has passed at the start
        QTest::addColumn<QString>("user");   // what the user does: "", "F1", "untick", "F1 tick"
        QTest::addColumn<bool>("againNextStart");   // "HelpDate" = "0", else now + 50 days
        // The start date here lies 10 days ahead, so finding 50 days at the end proves that the
        // date is written anew even when no help was shown.
        QTest::newRow("never shown") << false << "" << false;
        QTest::newRow("shown at start and left on") << true << "" << true;
        QTest::newRow("shown at start and switched off") << true << "untick" << false;
        QTest::newRow("opened with F1") << false << "F1" << false;
        QTest::newRow("opened with F1 and switched on") << false << "F1 tick" << true;
    }
    void helpDateAtTheEndFollowsTheViewer()
    {
        QFETCH(bool, helpDue);
        QFETCH(QString, user);
        QFETCH(bool, againNextStart);
        HelpEditor editor(HelpEditor::WithPage, helpDue ? HelpEditor::HelpDue : HelpEditor::HelpPostponed);
        // Started without being shown, so that a viewer opened by the start can be seen before the
        // main window is.
        editor.start();
        HelpViewer *viewer = editor.viewer();
        QCOMPARE(viewer != nullptr, helpDue);
        if (helpDue) {
            // Shown by itself, before the main window appears, with autoShow on.
            QVERIFY(viewer->isVisible());
            QVERIFY(viewer->autoShow());
        }
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        if (user.startsWith("F1")) {
            viewer = editor.pressF1();
            QVERIFY(viewer);
        }
        // Matches "untick" as well as "F1 tick": both are one click on the box, which turns it off
        // when the help opened by itself with the box on, and on when F1 opened it with the box
        // off.
        if (user.endsWith("tick"))
            QTest::mouseClick(autoShowBox(viewer), Qt::LeftButton);

        // Taken just before the exit that writes the date. The tolerance of 0.01 day is about 14
        // minutes: with now at 1000.0, a date between 1049.99 and 1050.01 passes.
        const double now = HelpDate::dayNumber(QDateTime::currentDateTime());
        editor->control<QAction>("MenuExit")->trigger();
        QVERIFY(editor->lifecycle().ended());
        QVERIFY(!editor.viewer());
        // A missing entry reads as an empty string, which fails both branches: it is not "0", and
        // as a number it is 0, far below now + 49.99.
        const QString helpDate = TAVintpGetProfileString("TAVsys.Ini", Title, "HelpDate", QString());
        if (againNextStart) {
            QCOMPARE(helpDate.trimmed(), QStringLiteral("0"));
        } else {
            const double date = helpDate.toDouble();
            QVERIFY2(date > now + 49.99 && date < now + 50.01, qPrintable(helpDate));
        }
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    void helpIsHiddenWhenTheWindowIsMinimised()
    {
        HelpEditor editor;
        QVERIFY(editor.startShown());
        HelpViewer *viewer = editor.pressF1();
        QVERIFY(viewer);
        // Noted before minimising, to show below that the minimised window's height does not
        // replace the stored one.
        const QString savedHeight = TAVintpGetProfileString("TAVsys.Ini", Title, "WindowHeight", QString());

        editor->showMinimized();
        QTRY_VERIFY(!viewer->isVisible());
        // Hidden, not destroyed: the same viewer object is still there.
        QCOMPARE(editor.viewer(), viewer);
        QCOMPARE(TAVintpGetProfileString("TAVsys.Ini", Title, "WindowHeight", QString()), savedHeight);
        // Restoring the window does not bring the help back; F1 does.
        editor->showNormal();
        QTRY_VERIFY(!editor->isMinimized());
        QVERIFY(!viewer->isVisible());
    }

    void aboutAndRevisionsShowTheProgramsVersion()
    {
        // The version belongs to the whole process, so it is put back, and before the first check:
        // a failing QCOMPARE returns at once and would leave the changed version to later tests.
        const QString oldVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("3.14.1207"));
        HelpEditor editor(HelpEditor::WithoutPage);
        editor.start();
        MessageSeam::queueAnswer(MessageButton::Ok);
        editor->control<QAction>("MenuAbout")->trigger();
        MessageSeam::queueAnswer(MessageButton::Ok);
        editor->control<QAction>("MenuRevisions")->trigger();
        QCoreApplication::setApplicationVersion(oldVersion);

        const QStringList shown = MessageSeam::shown();
        QCOMPARE(shown.size(), 2);
        // Of 3.14.1207 this box shows 3.1, and the Revisions box shows 3.1-12-07; the digit 4
        // appears in neither.
        QCOMPARE(shown.at(0), "Zaderadododar Ezaz, Version: 3.1\r\n\r\n" + copyrightLine());
        // The expected date is the last change of the running test executable itself, in the short
        // format of the default locale, so it is computed here and not written out.
        const QString date =
            QLocale().toString(QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date(),
                               QLocale::ShortFormat);
        const QRegularExpression revisions("^Zaderadododar Ezaz, Revision: 3\\.1-12-07, Date: "
                                           + QRegularExpression::escape(date)
                                           + "\r\n\r\nVEZezi, Revision 1\\.2-1-30, Date: 2002-12-10"
                                             "\r\nVUReDud, Revision \\d+\\.\\d+-\\d+-\\d\\d+"
                                             "\r\n\r\n"
                                           + QRegularExpression::escape(copyrightLine()) + "$");
        QVERIFY2(revisions.match(shown.at(1)).hasMatch(), qPrintable(shown.at(1)));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
