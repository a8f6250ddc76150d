// The status line at rest on the real window: it names the file being edited,
// says why the file is read-only when it is (another program holding it, the
// user's choice), and says "Modified" while changes are unsaved.
#include "GuiEditor.h"

#include "desktop/messages/MessageSeam.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <memory>

using Gui::Editor;
using Gui::LockHolder;

namespace {

const QString InUse = QStringLiteral("Read only: VEZuzi.Ini is in use by another program.");
const QString Chosen = QStringLiteral("Read only: VEZuzi.Ini is open read-only, as chosen.");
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
    // overflow button: at the window's design size a long text is shortened (a
    // path in its middle, keeping the file name and "Modified"), and a wide
    // window shows it whole. The tool tip always holds the whole text.
    void restingTextFitsBesideTheMenus_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("editable and modified") << false;
        QTest::newRow("in use by another program") << true;
    }
    void restingTextFitsBesideTheMenus()
    {
        QFETCH(bool, held);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        std::unique_ptr<LockHolder> holder;
        if (held) {
            holder = std::make_unique<LockHolder>(editor.configFile());
            QVERIFY(holder->holding());
        }
        QVERIFY(editor.startShown());
        const QString whole = held ? InUse : editor.configFile() + Modified;
        if (!held) {
            editor.clickRow(2);
            editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), "!");
            editor.press(Qt::Key_Return);
        }
        QAction *line = editor->control<QAction>("CtrlStatusLine");
        auto *bar = editor->findChild<QMenuBar *>();
        QVERIFY(bar);
        const auto fits = [&] {
            const QRect item = bar->actionGeometry(line);
            return !item.isEmpty() && item.right() < bar->width();
        };
        QCOMPARE(line->toolTip(), whole);
        QTRY_VERIFY(fits());
        if (line->text() != whole) {
            QVERIFY2(line->text().contains(QChar(0x2026)), qPrintable(line->text()));
            if (!held) {
                QVERIFY(line->text().endsWith(QStringLiteral("VEZuzi.Ini") + Modified));
            }
        }
        editor->resize(bar->fontMetrics().horizontalAdvance(whole) + 800, editor->height());
        QTRY_COMPARE(line->text(), whole);
        QVERIFY(fits());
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
