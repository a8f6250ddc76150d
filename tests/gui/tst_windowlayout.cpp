// The main window's size and layout on the real window: the size saved at every
// resize and never below the design, the saved size restored at the next start,
// and the object list, attribute pane and grid stretched to the window with
// their minimums.
#include "GuiEditor.h"
#include "MessageSeam.h"
#include "SettingsFiles.h"
#include "Twips.h"
#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>

namespace {

const QString Title = Gui::Title;

int savedTwips(const QString &key)
{
    return TAVintpGetProfileString("TAVsys.Ini", Title, key, QString()).trimmed().toInt();
}

// Resizes the shown window and waits until the platform has done it.
bool resizeTo(MainWindow &window, const QSize &size)
{
    window.resize(size);
    return QTest::qWaitFor([&] { return window.size() == size; }, 5000);
}

// What the layout is measured against: the widgets' places in the window at its
// design size, before it is shown.
struct DesignPlaces {
    QRect list, pane, grid;
    int gridBottomMargin = 0;
    explicit DesignPlaces(MainWindow &window)
        : list(window.control<ObjectListBox>("CtrlObjList")->geometry()),
          pane(window.control<QWidget>("CtrlAttrPane")->geometry()),
          grid(window.control<AttributeGrid>("CtrlAttrSpread")->geometry()),
          gridBottomMargin(window.centralWidget()->height() - grid.top() - grid.height())
    {
    }
};

}   // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void sizeIsSavedAtEveryResizeNeverBelowTheDesign_data()
    {
        QTest::addColumn<int>("widthChange");   // twips added to the design size
        QTest::addColumn<int>("heightChange");
        QTest::addColumn<bool>("savedAsShown");   // false: the design size is saved
        QTest::newRow("larger") << 1500 << 900 << true;
        QTest::newRow("smaller") << -1500 << -900 << false;
        QTest::newRow("wider and lower") << 1500 << -900 << false;
    }
    void sizeIsSavedAtEveryResizeNeverBelowTheDesign()
    {
        QFETCH(int, widthChange);
        QFETCH(int, heightChange);
        QFETCH(bool, savedAsShown);
        Gui::Editor editor;
        QVERIFY(editor.startShown());
        const WindowLayout &layout = editor.framework().windowLayout();
        QCOMPARE(layout.designWidth(), pixelsToTwips(editor->width()));
        QCOMPARE(layout.designHeight(), pixelsToTwips(editor->height()));
        const QSize target(editor->width() + twipsToPixels(widthChange),
                           editor->height() + twipsToPixels(heightChange));
        QVERIFY(resizeTo(*editor, target));

        const int width = pixelsToTwips(target.width());
        const int height = pixelsToTwips(target.height());
        QCOMPARE(savedTwips("WindowWidth"), std::max(width, layout.designWidth()));
        QCOMPARE(savedTwips("WindowHeight"), std::max(height, layout.designHeight()));
        if (savedAsShown)
            QCOMPARE(savedTwips("WindowHeight"), height);
        // The settings hold the number after one blank, as they always have.
        const QByteArray file = TestSupport::readFile(editor.folders.win() + "/TAVsys.Ini");
        QVERIFY2(file.contains("WindowWidth=") && file.contains("WindowHeight="), file.constData());
    }

    // A settings file that cannot be written (here: a full disk) is named in one
    // notice, with the reason, at the first resize; later resizes say no more.
    void aFailedSizeWriteIsSaidOncePerRun()
    {
        Gui::Editor editor;
        const QString settings = editor.folders.win() + "/TAVsys.Ini";
        QVERIFY(TestSupport::writeFile(settings, "[Other Tool]\r\nKey=" + QByteArray(2000, 'k') + "\r\n"));
        QVERIFY(editor.startShown());
        const QByteArray before = TestSupport::readFile(settings);
        MessageSeam::queueAnswer(MessageButton::Ok);
        {
            TestSupport::FileSizeLimit limit(before.size() + 10);
            QVERIFY(resizeTo(*editor, editor->size() + QSize(40, 30)));
            QVERIFY(resizeTo(*editor, editor->size() + QSize(40, 30)));
        }
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + settings + " could not be saved: File too large"});
        QCOMPARE(TestSupport::readFile(settings), before);
    }

    void savedSizeOnlyEnlargesTheWindowAtStart_data()
    {
        QTest::addColumn<QString>("savedWidth");   // "+n": n twips more than the design
        QTest::addColumn<QString>("savedHeight");
        QTest::addColumn<QString>("expectedWidth");   // "design", "+n" or "screen"
        QTest::addColumn<QString>("expectedHeight");
        QTest::newRow("nothing saved") << ""
                                       << ""
                                       << "design"
                                       << "design";
        QTest::newRow("larger") << "+1200"
                                << "+900"
                                << "+1200"
                                << "+900";
        QTest::newRow("smaller is ignored") << "-1200"
                                            << "-900"
                                            << "design"
                                            << "design";
        QTest::newRow("only higher") << "-1200"
                                     << "+900"
                                     << "design"
                                     << "+900";
        QTest::newRow("not a number") << "wide"
                                      << ""
                                      << "design"
                                      << "design";
        QTest::newRow("larger than the screen") << "+200000"
                                                << "+200000"
                                                << "screen"
                                                << "screen";
    }
    void savedSizeOnlyEnlargesTheWindowAtStart()
    {
        QFETCH(QString, savedWidth);
        QFETCH(QString, savedHeight);
        QFETCH(QString, expectedWidth);
        QFETCH(QString, expectedHeight);
        // The design size: the window's size once it has been fitted to its texts.
        int designWidth = 0;
        int designHeight = 0;
        {
            Gui::Editor probe;
            probe.start();
            designWidth = pixelsToTwips(probe->width());
            designHeight = pixelsToTwips(probe->height());
        }
        Gui::Editor editor;
        const auto saved = [](const QString &text, int design) {
            return text.startsWith('+') || text.startsWith('-') ? QString::number(design + text.toInt())
                                                                : text;
        };
        if (!savedWidth.isEmpty())
            QVERIFY(
                TAVintpSetProfileString("TAVsys.Ini", Title, "WindowWidth", saved(savedWidth, designWidth)));
        if (!savedHeight.isEmpty())
            QVERIFY(TAVintpSetProfileString("TAVsys.Ini", Title, "WindowHeight",
                                            saved(savedHeight, designHeight)));
        editor.start();

        const QSize room = editor->screen()->availableGeometry().size();
        const auto expected = [](const QString &text, int design, int screen) {
            if (text == "screen")
                return screen;
            return twipsToPixels(text == "design" ? design : design + text.toInt());
        };
        QCOMPARE(editor->width(), expected(expectedWidth, designWidth, room.width()));
        QCOMPARE(editor->height(), expected(expectedHeight, designHeight, room.height()));
    }

    void listPaneAndGridFollowTheWindow_data()
    {
        QTest::addColumn<int>("widthChange");   // twips added to the design size
        QTest::addColumn<int>("heightChange");
        QTest::newRow("design size") << 0 << 0;
        QTest::newRow("larger") << 3000 << 2400;
        QTest::newRow("wider only") << 3000 << 0;
        QTest::newRow("smaller") << -400 << -600;
    }
    void listPaneAndGridFollowTheWindow()
    {
        QFETCH(int, widthChange);
        QFETCH(int, heightChange);
        Gui::Editor editor;
        editor.start();
        const DesignPlaces design(*editor);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QVERIFY(resizeTo(*editor, QSize(editor->width() + twipsToPixels(widthChange),
                                        editor->height() + twipsToPixels(heightChange))));

        const QSize inner = editor->centralWidget()->size();
        const QRect pane = editor->control<QWidget>("CtrlAttrPane")->geometry();
        const QRect list = editor->control<ObjectListBox>("CtrlObjList")->geometry();
        const QRect grid = editor->control<AttributeGrid>("CtrlAttrSpread")->geometry();
        // The pane sits at the right edge, keeping its width and top, down to the bottom.
        QCOMPARE(pane, QRect(inner.width() - design.pane.width(), design.pane.top(), design.pane.width(),
                             inner.height() - design.pane.top()));
        // The list keeps its left edge and top and ends 30 twips left of the pane.
        QCOMPARE(list, QRect(design.list.left(), design.list.top(), pane.left() - twipsToPixels(30),
                             inner.height() - design.list.top()));
        // The grid keeps its place and width; its distance to the bottom stays.
        QCOMPARE(grid.topLeft(), design.grid.topLeft());
        QCOMPARE(grid.width(), design.grid.width());
        QCOMPARE(inner.height() - grid.top() - grid.height(), design.gridBottomMargin);
        QVERIFY(pane.right() < inner.width());
    }

    void veryNarrowOrLowWindowsKeepTheMinimums_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("low");
        QTest::newRow("very narrow") << true << false;
        QTest::newRow("very low") << false << true;
        QTest::newRow("both") << true << true;
    }
    void veryNarrowOrLowWindowsKeepTheMinimums()
    {
        QFETCH(bool, narrow);
        QFETCH(bool, low);
        Gui::Editor editor;
        QVERIFY(editor.startShown());
        const DesignPlaces design(*editor);
        const int menuHeight = editor->height() - editor->centralWidget()->height();
        // A window whose client area is narrower than the pane, or lower than the
        // list's top: the minimums are what is left.
        const QSize target(narrow ? twipsToPixels(600) : editor->width(),
                           low ? menuHeight + design.list.top() : editor->height());
        editor->resize(target);
        QTRY_COMPARE_WITH_TIMEOUT(editor->size(), target, 5000);

        const QRect pane = editor->control<QWidget>("CtrlAttrPane")->geometry();
        const QRect list = editor->control<ObjectListBox>("CtrlObjList")->geometry();
        const int minimum = twipsToPixels(100);
        if (narrow) {
            QCOMPARE(pane.left(), twipsToPixels(800));
            QCOMPARE(list.width(), twipsToPixels(800) - twipsToPixels(30));
        }
        if (low) {
            QCOMPARE(list.height(), minimum);
            QCOMPARE(pane.height(), minimum);
            QCOMPARE(editor->control<AttributeGrid>("CtrlAttrSpread")->height(), minimum);
        }
        QCOMPARE(pane.width(), design.pane.width());
        QCOMPARE(list.topLeft(), design.list.topLeft());
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
