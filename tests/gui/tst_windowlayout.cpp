// The main window's size and layout on the real window: the size saved once it
// has settled and at the end, never below the design size and never at start-up or
// at each step of a drag, the saved size restored at the next start, and the
// object list, attribute pane and grid stretched to the window with their
// minimums.
#include "GuiEditor.h"
#include "attributegrid/DescriptionArea.h"
#include "core/SettingsFiles.h"
#include "desktop/Twips.h"
#include "desktop/messages/MessageSeam.h"
#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QString Title = Gui::Title;

// The size, in twips, at which the settings as they are open the window next
// time: a saved size larger than the design size, else the design size.
QSize sizeAtNextStart(const WindowLayout &layout)
{
    const auto saved = [](const QString &key, int design) {
        return std::max(TAVintpGetProfileString("TAVsys.Ini", Title, key, QString()).trimmed().toInt(),
                        design);
    };
    return {saved("WindowWidth", layout.designWidth()), saved("WindowHeight", layout.designHeight())};
}

// The window's size, in twips, once it has been fitted to its texts.
QSize designTwips()
{
    Gui::Editor probe;
    probe.start();
    return {pixelsToTwips(probe->width()), pixelsToTwips(probe->height())};
}

// What changes in a folder, from the kernel's own record (inotify): each name
// created, written, removed or renamed there, in order. The record is made by
// the change itself, so what take() returns is complete at any moment.
class FolderChanges {
public:
    explicit FolderChanges(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                        IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
                                            | IN_ATTRIB);
    }
    ~FolderChanges()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderChanges(const FolderChanges &) = delete;
    FolderChanges &operator=(const FolderChanges &) = delete;
    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }
    // The changes since the last call, as "created NAME", "written NAME", ...
    QStringList take()
    {
        QStringList changes;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (event->mask & IN_CREATE)
                    changes << "created " + name;
                if (event->mask & IN_MODIFY)
                    changes << "written " + name;
                if (event->mask & IN_DELETE)
                    changes << "removed " + name;
                if (event->mask & (IN_MOVED_FROM | IN_MOVED_TO))
                    changes << "renamed " + name;
                if (event->mask & IN_ATTRIB)
                    changes << "attributes of " + name;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return changes;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

// Resizes the shown window and waits until the platform has done it.
bool resizeTo(MainWindow &window, const QSize &size)
{
    window.resize(size);
    return QTest::qWaitFor([&] { return window.size() == size; }, 5000);
}

// What the layout is measured against: the widgets' places in the window at its
// design size, before it is shown.
struct DesignPlaces {
    QRect list, pane, grid, help;
    int innerHeight = 0;
    int gridBottomMargin = 0;
    explicit DesignPlaces(MainWindow &window)
        : list(window.control<ObjectListBox>("CtrlObjList")->geometry()),
          pane(window.control<QWidget>("CtrlAttrPane")->geometry()),
          grid(window.control<AttributeGrid>("CtrlAttrSpread")->geometry()),
          help(window.control<QPlainTextEdit>("CtrlAttrHelp")->geometry()),
          innerHeight(window.centralWidget()->height()),
          gridBottomMargin(innerHeight - grid.top() - grid.height())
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

    void sizeIsSavedOnceSettledNeverBelowTheDesignSize_data()
    {
        QTest::addColumn<int>("savedChange");   // saved at start: twips beyond the design size; 0: none
        QTest::addColumn<int>("widthChange");   // twips added to the design size
        QTest::addColumn<int>("heightChange");
        QTest::newRow("larger") << 0 << 1500 << 900;
        QTest::newRow("larger than saved") << 600 << 1500 << 900;
        QTest::newRow("smaller than saved") << 1500 << -1500 << -900;
        QTest::newRow("wider and lower than saved") << 1500 << 1800 << -900;
        // Nothing saved and a window below the design size: the next start is at the
        // design size either way, so nothing needs writing.
        QTest::newRow("smaller, nothing saved") << 0 << -1500 << -900;
    }
    void sizeIsSavedOnceSettledNeverBelowTheDesignSize()
    {
        QFETCH(int, savedChange);
        QFETCH(int, widthChange);
        QFETCH(int, heightChange);
        const QSize design = designTwips();
        const int designWidth = design.width();
        const int designHeight = design.height();
        Gui::Editor editor;
        if (savedChange != 0) {
            QVERIFY(TAVintpSetProfileString("TAVsys.Ini", Title, "WindowWidth",
                                            QString::number(designWidth + savedChange)));
            QVERIFY(TAVintpSetProfileString("TAVsys.Ini", Title, "WindowHeight",
                                            QString::number(designHeight + savedChange)));
        }
        QVERIFY(editor.startShown());
        const WindowLayout &layout = editor.framework().windowLayout();
        QCOMPARE(layout.designWidth(), designWidth);
        QCOMPARE(layout.designHeight(), designHeight);
        const QSize target(twipsToPixels(designWidth + widthChange),
                           twipsToPixels(designHeight + heightChange));
        // The window goes no smaller than its design size.
        editor->resize(target);
        QTRY_COMPARE_WITH_TIMEOUT(editor->size(), target.expandedTo(editor->minimumSize()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!layout.sizeSavePending(), 5000);

        // What the next start makes of the settings: the size shown, or the
        // design size where the window was smaller.
        const QSize next = sizeAtNextStart(layout);
        QCOMPARE(next.width(), std::max(pixelsToTwips(target.width()), designWidth));
        QCOMPARE(next.height(), std::max(pixelsToTwips(target.height()), designHeight));
        if (savedChange != 0 || widthChange > 0) {
            // Both keys are in the file, under the tool's section.
            const QByteArray file = TestSupport::readFile(editor.folders.win() + "/TAVsys.Ini");
            QVERIFY2(file.contains("WindowWidth=") && file.contains("WindowHeight="), file.constData());
        }
    }

    // The start writes nothing, nor does a drag of the window's edge while it
    // goes on: the size is written once, in one rewrite of the settings file,
    // after the window has kept its size for a moment.
    void startAndDragWriteNothingUntilTheSizeSettles_data()
    {
        QTest::addColumn<QByteArray>("settings");   // TAVsys.Ini before the start; empty: none
        QTest::newRow("no settings file") << QByteArray();
        QTest::newRow("options set") << QByteArray("[Zaderadododar Ezaz]\r\nOptionDelete= 0\r\n");
        QTest::newRow("a larger size saved")
            << QByteArray("[Zaderadododar Ezaz]\r\nWindowHeight= 12000\r\nWindowWidth= 15000\r\n");
        QTest::newRow("a smaller size saved")
            << QByteArray("[Zaderadododar Ezaz]\r\nWindowHeight= 100\r\nWindowWidth= 100\r\n");
    }
    void startAndDragWriteNothingUntilTheSizeSettles()
    {
        QFETCH(QByteArray, settings);
        Gui::Editor editor;
        const QString settingsFile = editor.folders.win() + "/TAVsys.Ini";
        if (!settings.isEmpty())
            QVERIFY(TestSupport::writeFile(settingsFile, settings));
        FolderChanges changes(editor.folders.win());
        QVERIFY(changes.isValid());
        QVERIFY(editor.startShown());
        const WindowLayout &layout = editor.framework().windowLayout();
        QTRY_VERIFY_WITH_TIMEOUT(!layout.sizeSavePending(), 5000);
        QCoreApplication::processEvents();
        QCOMPARE(changes.take(), QStringList());

        // A drag: many resizes in a row, each a few pixels larger.
        const QSize start = editor->size();
        for (int step = 1; step <= 40; ++step)
            QVERIFY(resizeTo(*editor, start + QSize(3 * step, 2 * step)));
        QVERIFY(layout.sizeSavePending());
        QCOMPARE(changes.take(), QStringList());

        QTRY_VERIFY_WITH_TIMEOUT(!layout.sizeSavePending(), 5000);
        const QStringList written = changes.take();
        QCOMPARE(written.filter("created TAVsys.Ini.journal").size(), 1);
        QCOMPARE(written.filter(QRegularExpression("^\\S+ (?!TAVsys\\.Ini)")), QStringList());
        QCOMPARE(sizeAtNextStart(layout),
                 QSize(pixelsToTwips(editor->width()), pixelsToTwips(editor->height())));

        // The same size again: nothing to write.
        QVERIFY(resizeTo(*editor, start));
        QVERIFY(resizeTo(*editor, start + QSize(120, 80)));
        QTRY_VERIFY_WITH_TIMEOUT(!layout.sizeSavePending(), 5000);
        QCOMPARE(changes.take(), QStringList());
    }

    // A size that has not settled yet when the program ends is saved then.
    void aSizeStillSettlingIsSavedAtTheEnd()
    {
        Gui::Editor editor;
        QVERIFY(editor.startShown());
        const WindowLayout &layout = editor.framework().windowLayout();
        QTRY_VERIFY_WITH_TIMEOUT(!layout.sizeSavePending(), 5000);
        const QSize target = editor->size() + QSize(150, 90);
        QVERIFY(resizeTo(*editor, target));
        QVERIFY(layout.sizeSavePending());
        QVERIFY(editor->close());
        QVERIFY(editor->lifecycle().ended());
        QCOMPARE(sizeAtNextStart(layout),
                 QSize(pixelsToTwips(target.width()), pixelsToTwips(target.height())));
    }

    // A settings file that cannot be written (here: a full disk) is named in one
    // notice, with the reason, when the first size settles; later ones say no more.
    void aFailedSizeWriteIsSaidOncePerRun()
    {
        Gui::Editor editor;
        const QString settings = editor.folders.win() + "/TAVsys.Ini";
        QVERIFY(TestSupport::writeFile(settings, "[Other Tool]\r\nKey=" + QByteArray(2000, 'k') + "\r\n"));
        QVERIFY(editor.startShown());
        const QByteArray before = TestSupport::readFile(settings);
        const WindowLayout &layout = editor.framework().windowLayout();
        MessageSeam::queueAnswer(MessageButton::Ok);
        {
            TestSupport::FileSizeLimit limit(before.size() + 10);
            for (int i = 0; i < 2; ++i) {
                QVERIFY(resizeTo(*editor, editor->size() + QSize(40, 30)));
                QTRY_VERIFY_WITH_TIMEOUT(!layout.sizeSavePending(), 5000);
            }
        }
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The file " + settings + " could not be saved: File too large"});
        QCOMPARE(TestSupport::readFile(settings), before);
    }

    void savedSizeOnlyEnlargesTheWindowAtStart_data()
    {
        QTest::addColumn<QString>("savedWidth");   // "+n": n twips more than the design size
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
        const QSize designSize = designTwips();
        const int designWidth = designSize.width();
        const int designHeight = designSize.height();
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

    // Beyond the design size, the list widens as far as its longest name needs and the
    // pane takes the rest: its fields and the grid reach to its right side.
    void listPaneAndGridShareTheWindow_data()
    {
        QTest::addColumn<QString>("longName");   // a channel added with this name; empty: none
        QTest::addColumn<int>("widthChange");   // twips added to the design size; -1: maximised
        QTest::addColumn<int>("heightChange");
        QTest::newRow("design size") << "" << 0 << 0;
        QTest::newRow("larger") << "" << 3000 << 2400;
        QTest::newRow("wider only") << "" << 3000 << 0;
        QTest::newRow("maximised") << "" << -1 << 0;
        QTest::newRow("maximised, long name")
            << "The spare line to the boiler house in the north wing" << -1 << 0;
    }
    void listPaneAndGridShareTheWindow()
    {
        QFETCH(QString, longName);
        QFETCH(int, widthChange);
        QFETCH(int, heightChange);
        Gui::Editor editor;
        if (!longName.isEmpty()) {
            QByteArray text = TestSupport::readFile(editor.configFile());
            text += "\r\n[Device]\r\nName=" + longName.toUtf8() + "\r\nType=*TCP/IP\r\n";
            TestSupport::writeFile(editor.configFile(), text);
        }
        editor.start();
        const DesignPlaces design(*editor);
        const QRect designName = editor->control<QLineEdit>("CtrlAttrName")->geometry();
        if (widthChange < 0) {
            editor->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(editor->isMaximized(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(editor->width() > design.pane.right() + twipsToPixels(3000), 5000);
        } else {
            editor->show();
            QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
            QVERIFY(resizeTo(*editor, QSize(editor->width() + twipsToPixels(widthChange),
                                            editor->height() + twipsToPixels(heightChange))));
        }

        const QSize inner = editor->centralWidget()->size();
        const QRect pane = editor->control<QWidget>("CtrlAttrPane")->geometry();
        const ObjectListBox *listBox = editor->control<ObjectListBox>("CtrlObjList");
        const QRect list = listBox->geometry();
        const QRect grid = editor->control<AttributeGrid>("CtrlAttrSpread")->geometry();
        const QRect name = editor->control<QLineEdit>("CtrlAttrName")->geometry();
        // The pane reaches to the right edge and down to the bottom, keeping its top.
        QCOMPARE(pane.left() + pane.width(), inner.width());
        QCOMPARE(pane.top(), design.pane.top());
        QCOMPARE(pane.height(), inner.height() - design.pane.top());
        // The list keeps its left edge and top and ends 30 twips left of the pane.
        QCOMPARE(list, QRect(design.list.left(), design.list.top(), pane.left() - twipsToPixels(30),
                             inner.height() - design.list.top()));
        // The list is never narrower than designed; wider only as its longest
        // name needs, which it then shows whole.
        int longest = 0;
        for (int i = 0; i < listBox->count(); ++i)
            longest = std::max(longest, listBox->fontMetrics().horizontalAdvance(listBox->item(i)->text()));
        QVERIFY(list.width() >= design.list.width());
        if (list.width() > design.list.width()) {
            QVERIFY2(list.width() <= longest + twipsToPixels(1200),
                     qPrintable(QString::number(list.width())));
            QVERIFY(listBox->viewport()->width() >= longest);
        }
        // The rest goes to the pane; the name field and the grid widen with it,
        // keeping their places; the grid's distance to the bottom stays.
        const int paneGain = pane.width() - design.pane.width();
        QVERIFY(paneGain >= 0);
        if (widthChange != 0)
            QVERIFY2(paneGain > twipsToPixels(1000), qPrintable(QString::number(paneGain)));
        // The grid keeps its place and widens with the pane; the description
        // area below it keeps its distance to the grid and to the bottom, and
        // neither is lower than designed (how they share the height:
        // gridAndDescriptionAreaShareTheHeight).
        const QRect help = editor->control<QPlainTextEdit>("CtrlAttrHelp")->geometry();
        QCOMPARE(grid.topLeft(), design.grid.topLeft());
        QCOMPARE(grid.width(), design.grid.width() + paneGain);
        QCOMPARE(name, designName.adjusted(0, 0, paneGain, 0));
        QVERIFY(grid.height() >= design.grid.height());
        QCOMPARE(help.topLeft(),
                 QPoint(design.help.left(), grid.bottom() + design.help.top() - design.grid.bottom()));
        QCOMPARE(help.width(), design.help.width() + paneGain);
        QVERIFY(help.height() >= design.help.height());
        QCOMPARE(inner.height() - help.bottom(), design.innerHeight - design.help.bottom());
        if (heightChange == 0 && widthChange >= 0) {
            QCOMPARE(grid.height(), design.grid.height());
            QCOMPARE(help.height(), design.help.height());
        }
        // The grid's value column takes the grid's width.
        const AttributeGrid *attributes = editor->control<AttributeGrid>("CtrlAttrSpread");
        QVERIFY(attributes->columnWidth(1)
                > attributes->viewport()->width() - attributes->columnWidth(0) - twipsToPixels(200));
    }

    // Made taller, the grid and the description area under it share the height
    // by what they hold: first each grows towards its need (the grid every row
    // of the type with the most, the area every line of its longest text) by
    // what it lacks; once both have it, the rest goes in proportion to the needs.
    void gridAndDescriptionAreaShareTheHeight_data()
    {
        QTest::addColumn<int>("heightChange");   // twips added to the design height; -1: maximised
        QTest::newRow("a little taller") << 300;
        QTest::newRow("twice as tall") << 4215;
        QTest::newRow("maximised") << -1;
    }
    void gridAndDescriptionAreaShareTheHeight()
    {
        QFETCH(int, heightChange);
        Gui::Editor editor(QStringLiteral("GuiPresentation.Ini"));
        editor.start();
        const DesignPlaces design(*editor);
        if (heightChange < 0) {
            editor->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(editor->isMaximized(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(editor->height() > design.innerHeight * 2, 5000);
        } else {
            editor->show();
            QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
            QVERIFY(resizeTo(*editor, editor->size() + QSize(0, twipsToPixels(heightChange))));
        }
        auto *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        auto *area = editor->control<DescriptionArea>("CtrlAttrHelp");
        const int extra = grid->height() + area->height() - design.grid.height() - design.help.height();
        QVERIFY(extra > 0);
        // What each needs, from what the catalogue holds.
        const int gridNeeds = grid->neededHeight();
        const int areaNeeds = area->heightForLines(area->linesNeeded(grid->descriptionTexts()));
        const int gridLacks = gridNeeds - design.grid.height();
        const int areaLacks = areaNeeds - design.help.height();
        // At the design size the serial port's six rows, and the longest texts,
        // do not fit.
        QVERIFY(gridLacks > 0);
        QVERIFY(areaLacks > 0);
        const int gridGrowth = grid->height() - design.grid.height();
        const int areaGrowth = area->height() - design.help.height();
        QVERIFY2(gridGrowth > 0 && areaGrowth > 0,
                 qPrintable(QString("%1, %2").arg(gridGrowth).arg(areaGrowth)));
        // A pixel either way, for the rounding.
        const auto near = [](double actual, double expected) { return std::abs(actual - expected) <= 1.0; };
        if (extra <= gridLacks + areaLacks) {
            QVERIFY2(near(gridGrowth, double(extra) * gridLacks / (gridLacks + areaLacks)),
                     qPrintable(QString("%1 of %2").arg(gridGrowth).arg(extra)));
            return;
        }
        const int rest = extra - gridLacks - areaLacks;
        QVERIFY2(near(grid->height() - gridNeeds, double(rest) * gridNeeds / (gridNeeds + areaNeeds)),
                 qPrintable(QString("%1 of %2").arg(grid->height() - gridNeeds).arg(rest)));
        // What they need is what they show whole: every row of every type, every
        // line of every description.
        for (int channel : {1, 3, 4}) {
            editor.clickRow(channel);
            QVERIFY(grid->shownRows() > 0);
            QCOMPARE(grid->wholeRowsShown(), grid->shownRows());
            QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
            for (int row = 1; row <= grid->shownRows(); ++row) {
                grid->SpreadFocusRow(row);
                QCOMPARE(area->toPlainText(), grid->cellDescription(row));
                QVERIFY2(area->verticalScrollBar()->maximum() == 0, qPrintable(area->toPlainText()));
            }
        }
    }

    // The window is never made smaller than its design size: the pane and the grid
    // stay whole.
    void theWindowKeepsItsDesignSize_data()
    {
        QTest::addColumn<QSize>("target");   // pixels; 0 keeps that side at the design size
        QTest::newRow("200 x 150") << QSize(200, 150);
        QTest::newRow("narrow") << QSize(200, 0);
        QTest::newRow("low") << QSize(0, 150);
    }
    void theWindowKeepsItsDesignSize()
    {
        QFETCH(QSize, target);
        Gui::Editor editor;
        QVERIFY(editor.startShown());
        const DesignPlaces design(*editor);
        const QSize designSize = editor->size();
        QCOMPARE(editor->minimumSize(), designSize);
        editor->resize(target.width() > 0 ? target.width() : designSize.width(),
                       target.height() > 0 ? target.height() : designSize.height());
        QTRY_COMPARE_WITH_TIMEOUT(editor->size(), designSize, 5000);
        QCOMPARE(editor->control<QWidget>("CtrlAttrPane")->geometry(), design.pane);
        QCOMPARE(editor->control<AttributeGrid>("CtrlAttrSpread")->geometry(), design.grid);
        QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->geometry(), design.list);
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
