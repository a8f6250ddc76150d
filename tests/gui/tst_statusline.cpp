// The status line at rest on the real window: it names the file being edited,
// says why the file is read-only when it is (another program holding it, the
// user's choice, a file no save may touch), and says "Modified" while changes
// are unsaved, and for a while what became of the file; read at the window's
// design size, whole in its tool tip and to a screen reader.
#include "GuiEditor.h"

#include "desktop/messages/MessageSeam.h"

#include <QAccessible>
#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QToolTip>
#include <memory>

using Gui::Editor;
using Gui::LockHolder;

namespace {

const QString InUse = QStringLiteral("Read only: VEZuzi.Ini is in use by another program.");
const QString Chosen = QStringLiteral("Read only: VEZuzi.Ini is open read-only, as chosen.");
const QString CanNotBeSaved = QStringLiteral("Read only: VEZuzi.Ini can not be saved.");
const QString Modified = QStringLiteral("  -  Modified");

QString statusText(Editor &editor)
{
    QAction *line = editor->control<QAction>("CtrlStatusLine");
    return line->isVisible() ? line->toolTip() : QString();
}

}   // namespace

class TestStatusLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // What the line says after start-up and after each Ctrl+Q (Read Only), with
    // the file free or held by another program; "{path}" stands for the file's path.
    void restingTextSaysWhy_data()
    {
        QTest::addColumn<bool>("heldAtStart");
        QTest::addColumn<int>("readOnlySwitches");
        QTest::addColumn<bool>("releaseBeforeLast");   // the other program lets go first
        QTest::addColumn<QString>("expected");
        QTest::newRow("editable") << false << 0 << false << "{path}";
        QTest::newRow("read-only by choice") << false << 1 << false << Chosen;
        QTest::newRow("editable again") << false << 2 << false << "{path}";
        QTest::newRow("held at start") << true << 0 << false << InUse;
        QTest::newRow("Read Only off while held") << true << 1 << false << InUse;
        QTest::newRow("Read Only off once let go") << true << 1 << true << "{path}";
    }
    void restingTextSaysWhy()
    {
        QFETCH(bool, heldAtStart);
        QFETCH(int, readOnlySwitches);
        QFETCH(bool, releaseBeforeLast);
        QFETCH(QString, expected);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        std::unique_ptr<LockHolder> holder;
        if (heldAtStart) {
            holder = std::make_unique<LockHolder>(editor.configFile());
            QVERIFY(holder->holding());
        }
        QVERIFY(editor.startShown());
        for (int n = 1; n <= readOnlySwitches; ++n) {
            if (n == readOnlySwitches && releaseBeforeLast)
                holder.reset();
            editor.press(Qt::Key_Q, Qt::ControlModifier);
        }
        expected.replace(QStringLiteral("{path}"), editor.configFile());
        QCOMPARE(statusText(editor), expected);
        // No box is shown for it.
        QVERIFY(MessageSeam::shown().isEmpty());
    }

    // A change marks the line "Modified" at once; saving takes the mark away.
    void modifiedUntilSaved()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString path = editor.configFile();
        QCOMPARE(statusText(editor), path);
        editor.clickRow(2);
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
        editor.press(Qt::Key_Return);
        QCOMPARE(statusText(editor), path + Modified);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(contentOf(path).contains("Description=Dial-up line!"));
        QCOMPARE(statusText(editor), path);
    }

    // The line is fitted beside the menus, never pushed behind the menu bar's
    // overflow button: at the window's design size a read-only reason takes its
    // brief form, whole, and a long path is shortened in its middle (keeping the
    // file name and "Modified"); a wide window shows the full text. Where the
    // pointer rests on the line its tool tip shows the whole text, which is also
    // what a screen reader reads as the item's description.
    void restingTextFitsBesideTheMenus_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("whole");   // "{path}" stands for the file's path
        QTest::addColumn<QString>("brief");   // at the design size; empty: the path shortened
        QTest::newRow("editable and modified") << "modified"
                                               << "{path}" + Modified << "";
        QTest::newRow("in use by another program") << "held" << InUse << "Read only: file in use";
        QTest::newRow("read-only by choice") << "chosen" << Chosen << "Read only, as chosen";
        QTest::newRow("can not be saved") << "two marks" << CanNotBeSaved << "Read only: can not be saved";
    }
    void restingTextFitsBesideTheMenus()
    {
        QFETCH(QString, state);
        QFETCH(QString, whole);
        QFETCH(QString, brief);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        whole.replace(QStringLiteral("{path}"), editor.configFile());
        std::unique_ptr<LockHolder> holder;
        if (state == "held") {
            holder = std::make_unique<LockHolder>(editor.configFile());
            QVERIFY(holder->holding());
        } else if (state == "two marks") {
            // A file that no save may touch, with its notice.
            QVERIFY(TestSupport::writeFile(editor.configFile(),
                                           "\xEF\xBB\xBF\xEF\xBB\xBF"
                                               + TestSupport::readFile(editor.configFile())));
            MessageSeam::queueAnswer(MessageButton::Ok);
        }
        QVERIFY(editor.startShown());
        if (state == "modified") {
            editor.clickRow(2);
            editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
            editor.press(Qt::Key_Return);
        } else if (state == "chosen") {
            editor.press(Qt::Key_Q, Qt::ControlModifier);
        }
        QAction *line = editor->control<QAction>("CtrlStatusLine");
        auto *bar = editor->findChild<QMenuBar *>();
        QVERIFY(bar);
        const auto fits = [&] {
            const QRect item = bar->actionGeometry(line);
            return !item.isEmpty() && item.right() < bar->width();
        };
        QTRY_VERIFY(fits());
        QCOMPARE(line->toolTip(), whole);
        if (brief.isEmpty()) {
            QVERIFY2(line->text().contains(QChar(0x2026)), qPrintable(line->text()));
            QVERIFY(line->text().endsWith(QStringLiteral("VEZuzi.Ini") + Modified));
        } else {
            QCOMPARE(line->text(), brief);
        }

        // The tool tip really appears over the line, and nowhere else on the bar.
        const QPoint onLine = bar->actionGeometry(line).center();
        QHelpEvent overLine(QEvent::ToolTip, onLine, bar->mapToGlobal(onLine));
        QApplication::sendEvent(bar, &overLine);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), whole);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint onMenu = bar->actionGeometry(editor->control<QMenu>("MenuEdit")->menuAction()).center();
        QHelpEvent overMenu(QEvent::ToolTip, onMenu, bar->mapToGlobal(onMenu));
        QApplication::sendEvent(bar, &overMenu);
        QVERIFY(!QToolTip::isVisible());

        // A screen reader finds the item among the bar's and reads it whole.
        QAccessibleInterface *menus = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(menus);
        QAccessibleInterface *item =
            menus->child(menus->indexOfChild(QAccessible::queryAccessibleInterface(line)));
        QVERIFY(item);
        QCOMPARE(item->object(), line);
        QCOMPARE(item->text(QAccessible::Name), line->text().replace("&&", "&"));
        QCOMPARE(item->text(QAccessible::Description), whole);
        QCOMPARE(item->rect(), QRect(bar->mapToGlobal(bar->actionGeometry(line).topLeft()),
                                     bar->actionGeometry(line).size()));

        editor->resize(bar->fontMetrics().horizontalAdvance(whole) + 800, editor->height());
        QTRY_COMPARE(line->text().replace("&&", "&"), whole);
        QVERIFY(fits());
        QCOMPARE(item->text(QAccessible::Description), whole);
        QCOMPARE(MessageSeam::pendingAnswers(), 0);
    }

    // What became of the file (read again after another program changed it)
    // follows the state: whole in the tool tip and the description, after the
    // full and the brief form where the bar has room for them, and as the news
    // alone where it has not, as at the window's design size. As the window
    // widens, the line shows each form in turn, each whole. "{note}" stands for
    // "Read again at" and the time, "{path}" for the file's path.
    void fileNoteFollowsTheState_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("forms");   // at the design size first, then as the window widens
        QTest::addColumn<QString>("whole");
        const QString note = QStringLiteral("  -  {note}");
        QTest::newRow("read-only by choice")
            << false << QStringList{"{note}", "Read only, as chosen" + note, Chosen + note} << Chosen + note;
        const QString lost = QStringLiteral("File changed: Undo starts again");
        const QString news = QStringLiteral(
            "VEZuzi.Ini was changed by another program: earlier changes can no longer be undone.");
        QTest::newRow("editable, its changes read over")
            << true << QStringList{lost, lost + note, news + note} << news + note + "\n{path}";
    }
    void fileNoteFollowsTheState()
    {
        QFETCH(bool, editable);
        QFETCH(QStringList, forms);
        QFETCH(QString, whole);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        const QString file = editor.configFile();
        if (editable) {
            editor.clickRow(2);
            editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
            editor.press(Qt::Key_Return);
            MessageSeam::queueAnswer(MessageButton::Yes);   // read the changed file again
        } else {
            editor.press(Qt::Key_Q, Qt::ControlModifier);
        }
        QAction *line = editor->control<QAction>("CtrlStatusLine");
        auto *bar = editor->findChild<QMenuBar *>();
        QVERIFY(bar);
        const int designWidth = bar->width();

        QByteArray changed = TestSupport::readFile(file);
        changed.replace("Dial-up line", "Leased line");
        QVERIFY(TestSupport::writeFile(file, changed));
        const QRegularExpression readAgain(QStringLiteral("Read again at \\d\\d:\\d\\d:\\d\\d"));
        QTRY_VERIFY_WITH_TIMEOUT(readAgain.match(line->toolTip()).hasMatch(), 15000);
        const QString note = readAgain.match(line->toolTip()).captured();
        whole.replace(QStringLiteral("{note}"), note).replace(QStringLiteral("{path}"), file);
        forms.replaceInStrings(QStringLiteral("{note}"), note);
        QCOMPARE(line->toolTip(), whole);
        QAccessibleInterface *menus = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(menus);
        QAccessibleInterface *item =
            menus->child(menus->indexOfChild(QAccessible::queryAccessibleInterface(line)));
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Description), whole);

        QStringList shown;
        for (int width = designWidth; shown.isEmpty() || shown.last() != forms.last(); width += 8) {
            QVERIFY2(width < designWidth + 2000, qPrintable(shown.join(" | ")));
            editor->resize(width, editor->height());
            QTRY_COMPARE(bar->width(), width);
            const QString text = line->text().replace("&&", "&");
            if (shown.isEmpty() || shown.last() != text)
                shown << text;
        }
        QCOMPARE(shown, forms);
        QCOMPARE(item->text(QAccessible::Description), whole);
    }

    // With no document open, the line says nothing.
    void noDocumentNoText()
    {
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown(QStringLiteral("/D=\" \"")));
        QVERIFY(!editor->control<QAction>("CtrlStatusLine")->isVisible());
    }
};

QTEST_MAIN(TestStatusLine)
#include "tst_statusline.moc"
