// What each attribute means and how it goes back to its default, on the real
// window: the description area under the grid follows the active row and is the
// value cell's accessible description; a channel of an unknown type says so;
// Reset to Default from the value cell's menu and Ctrl+Del, enabled when the
// value is set, and the key gone from the saved file.
#include "GuiEditor.h"

#include "attributegrid/PaneFieldText.h"
#include "desktop/messages/MessageSeam.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>

using Gui::Editor;

namespace {

// The catalogue's help text of attribute `slot` of catalogue type `type`, as the
// window shows it, one line per line.
QString helpOf(Editor &editor, int type, int slot)
{
    QString text = editor.framework().catalogue()[type].attr.at(size_t(slot)).helpText;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString shownHelp(Editor &editor)
{
    return editor->control<QPlainTextEdit>("CtrlAttrHelp")->toPlainText();
}

// Each line of the area's text, as the rectangle of the caret at its start in
// the area's viewport: where the line is drawn, as high as it is. The caret's
// place is given in whole pixels, the line's in fractions: they may differ by a
// pixel.
QList<QRect> lineRects(const QPlainTextEdit *area)
{
    QList<QRect> lines;
    QAbstractTextDocumentLayout *layouts = area->document()->documentLayout();
    for (QTextBlock block = area->document()->firstBlock(); block.isValid(); block = block.next()) {
        layouts->blockBoundingRect(block);   // lays out a block not yet shown
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + layout->lineAt(i).textStart());
            lines << area->cursorRect(cursor);
        }
    }
    return lines;
}

// Adds the lines shown whole to `shown`; false when a line is shown in part.
bool wholeLinesShown(const QPlainTextEdit *area, QSet<int> &shown)
{
    constexpr int Rounding = 1;
    const int height = area->viewport()->height();
    const QList<QRect> lines = lineRects(area);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect &line = lines.at(i);
        const int inside = std::min(line.bottom() + 1, height) - std::max(line.top(), 0);
        if (inside >= line.height() - Rounding)
            shown.insert(int(i));
        else if (inside > Rounding)
            return false;
    }
    return true;
}

}   // namespace

class TestAttributeHelpGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // The area shows the active row's help and the values it takes, row after
    // row, and a screen reader reads the same text as the value cell's
    // description. The message time-out's default is the one its channel's flow
    // control gives it.
    void descriptionFollowsTheActiveRow_data()
    {
        QTest::addColumn<int>("channel");   // list row
        QTest::addColumn<int>("type");   // catalogue type
        QTest::addColumn<QList<int>>("rows");   // grid rows activated in turn
        QTest::addColumn<QStringList>("values");   // what each of them takes
        QTest::newRow("serial port, hardware flow control")
            << 1 << 1 << QList<int>{1, 2, 4, 3}
            << QStringList{"Default: Com1. From Com1 to Com256.", "Default: 9600. From 150 to 115200.",
                           "Default: 600. From 100 to 2000.", "Default: No. One of: No, Hardware."};
        QTest::newRow("serial port, no flow control")
            << 2 << 1 << QList<int>{4, 5, 6}
            << QStringList{"Default: 100. From 100 to 2000.", "Default: 0. From 100 to 2000.",
                           "Default: 5000. From 100 to 10000."};
        QTest::newRow("network") << 3 << 2 << QList<int>{2, 1}
                                 << QStringList{"Default: 26486. From 1 to 65535.", "Default: No."};
        QTest::newRow("direct port") << 4 << 3 << QList<int>{2}
                                     << QStringList{"Default: 9600. From 150 to 115200."};
    }
    void descriptionFollowsTheActiveRow()
    {
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, values);
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(channel);
        // Before the grid is entered, its first row's help is shown.
        QVERIFY(shownHelp(editor).startsWith(helpOf(editor, type, 1) + "\n"));
        auto *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const int row = rows.at(i);
            grid->SpreadFocusRow(row);
            QVERIFY(!helpOf(editor, type, row).isEmpty());
            const QString description = helpOf(editor, type, row) + "\n" + values.at(i);
            QCOMPARE(shownHelp(editor), description);
            QCOMPARE(editor.valueDescription(row), description);
        }
        // Tab moves the active row, and the text with it.
        grid->SpreadFocusRow(1);
        editor.press(Qt::Key_Tab);
        QCOMPARE(grid->activeRow(), 2);
        QVERIFY(shownHelp(editor).startsWith(helpOf(editor, type, 2) + "\n"));
        QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrHelp")->accessibleName(),
                 QStringLiteral("Attribute description"));
    }

    // The longest descriptions, at the design size and taller: the area shows
    // whole lines only, Tab from the grid's last cell or Shift+F1 from the row's
    // own reaches it, and Down reads it to its last line, every line whole at
    // some step; Page Up, Home, End and Page Down move through it as well, and
    // Shift+Tab goes back to the row described. A window taller still gives the
    // area room for the whole of a shorter text.
    void descriptionIsReadWholeFromTheKeyboard_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byTab");   // else Shift+F1
        QTest::addColumn<int>("taller");   // pixels beyond the design height
        QTest::addColumn<bool>("scrolls");   // else the text is shown whole
        for (int taller : {0, 7, 29}) {
            const QByteArray size = taller == 0 ? "design size" : "taller by " + QByteArray::number(taller);
            QTest::addRow("host, Shift+F1, %s", size.constData()) << 3 << 1 << false << taller << true;
            QTest::addRow("IP port, Tab, %s", size.constData()) << 3 << 2 << true << taller << (taller < 29);
            QTest::addRow("flow control, Shift+F1, %s", size.constData())
                << 1 << 3 << false << taller << true;
            QTest::addRow("character time-out, Shift+F1, %s", size.constData())
                << 1 << 5 << false << taller << true;
        }
    }
    void descriptionIsReadWholeFromTheKeyboard()
    {
        QFETCH(int, channel);
        QFETCH(int, row);
        QFETCH(bool, byTab);
        QFETCH(int, taller);
        QFETCH(bool, scrolls);
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        // The window starts at its design size, the smallest it can be made.
        QCOMPARE(editor->size(), editor->minimumSize());
        if (taller > 0) {
            const QSize size = editor->size() + QSize(0, taller);
            editor->resize(size);
            QTRY_COMPARE(editor->size(), size);
        }
        editor.clickRow(channel);
        auto *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        auto *area = editor->control<QPlainTextEdit>("CtrlAttrHelp");
        QTest::mouseClick(AttributeGrid::cellEditor(grid->valueCell(row)), Qt::LeftButton);
        QTRY_COMPARE(grid->activeRow(), row);
        const QString description = area->toPlainText();
        if (byTab)
            editor.press(Qt::Key_Tab);
        else
            editor.press(Qt::Key_F1, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(area));
        QCOMPARE(area->toPlainText(), description);

        QSet<int> shown;
        QVERIFY(wholeLinesShown(area, shown));
        const int lines = int(lineRects(area).size());
        QScrollBar *bar = area->verticalScrollBar();
        if (!scrolls) {
            QCOMPARE(shown.size(), lines);
            QCOMPARE(bar->maximum(), 0);
            editor.press(Qt::Key_Tab, Qt::ShiftModifier);
            QTRY_COMPARE(QApplication::focusWidget(), grid->valueCell(row));
            return;
        }
        // Longer than the area: it is read by scrolling.
        QVERIFY2(shown.size() < lines, qPrintable(QString("%1 of %2").arg(shown.size()).arg(lines)));
        QVERIFY(shown.size() >= 3);
        for (int step = 0; step < lines && bar->value() < bar->maximum(); ++step) {
            editor.press(Qt::Key_Down);
            QVERIFY2(wholeLinesShown(area, shown), qPrintable(QString::number(step)));
        }
        QCOMPARE(shown.size(), lines);
        QCOMPARE(bar->value(), bar->maximum());
        editor.press(Qt::Key_PageUp);
        QVERIFY(bar->value() < bar->maximum());
        editor.press(Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        editor.press(Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        editor.press(Qt::Key_Home);
        editor.press(Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        editor.press(Qt::Key_Up);
        QVERIFY(wholeLinesShown(area, shown));
        // Nothing was edited on the way.
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QStringLiteral("New"));

        editor.press(Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), grid->valueCell(row));
    }

    // A channel of an unknown type says that its settings are kept, and they
    // are, through a change of what the pane shows and a save.
    void unknownTypeIsSaid()
    {
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        // The unknown channel is the file's last.
        TestSupport::writeFile(editor.configFile(), TestSupport::readFile(editor.configFile())
                                                        + "\r\nNumber=0123 456\r\nDialMode=Tone\r\n");
        QVERIFY(editor.startShown());
        editor.clickRow(5);
        QCOMPARE(shownHelp(editor), QStringLiteral("The channel type \"*Modem\" that the file holds for this "
                                                   "channel is unknown: its settings can not be shown or "
                                                   "changed here; they are kept as they are."));
        editor.typeInto(editor->control<QPlainTextEdit>("CtrlAttrDescription"), QStringLiteral(", spare"));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QStringLiteral("Change"));
        editor.press(Qt::Key_Return);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.savedChannel(QStringLiteral("Legacy")),
                 (QStringList{"Type=*Modem", "Description=Old modem, spare", "Number=0123 456",
                              "DialMode=Tone"}));
        // Another channel shows its own again.
        editor.clickRow(1);
        QCOMPARE(shownHelp(editor),
                 helpOf(editor, 1, 1) + QStringLiteral("\nDefault: Com1. From Com1 to Com256."));
    }

    // Reset to Default from the cell's menu or with Ctrl+Del: the cell shows its
    // grey default, the edit is a Change, and Enter stores it, so that the key is
    // gone from the saved file. A cell without a value of its own offers nothing.
    void resetToDefault_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("shown");   // the cell afterwards
        QTest::addColumn<QStringList>("saved");   // the channel in the file
        QTest::newRow("bit rate, menu")
            << 1 << 2 << false << "(Default: 9600)"
            << QStringList{"Type=*WinPort", "Description=Boiler house", "Port=Com1"};
        QTest::newRow("port, Ctrl+Del")
            << 1 << 1 << true << "(Default: Com1)"
            << QStringList{"Type=*WinPort", "Description=Boiler house", "BitRate=19200"};
        QTest::newRow("unset, menu") << 2 << 2 << false << "(Default: 9600)"
                                     << QStringList{"Type=*WinPort", "Description=Dial-up line", "Port=Com2"};
        QTest::newRow("unset, Ctrl+Del")
            << 2 << 2 << true << "(Default: 9600)"
            << QStringList{"Type=*WinPort", "Description=Dial-up line", "Port=Com2"};
    }
    void resetToDefault()
    {
        QFETCH(int, channel);
        QFETCH(int, row);
        QFETCH(bool, byKey);
        QFETCH(QString, shown);
        QFETCH(QStringList, saved);
        Editor editor(QStringLiteral("GuiEdit.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(channel);
        auto *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        QWidget *cell = grid->valueCell(row);
        const bool wasSet = !fieldTextIsGrey(cell);
        grid->SpreadFocusRow(row);
        if (byKey) {
            editor.press(Qt::Key_Delete, Qt::ControlModifier);
        } else {
            const std::unique_ptr<QMenu> menu(grid->valueCellMenu(row));
            auto *reset = menu->findChild<QAction *>(QStringLiteral("MenuResetToDefault"));
            QVERIFY(reset);
            QVERIFY(reset->text().startsWith(QStringLiteral("Reset to Default")));
            QCOMPARE(reset->isEnabled(), wasSet);
            reset->trigger();
        }
        QCOMPARE(fieldText(cell), shown);
        QVERIFY(fieldTextIsGrey(cell));
        QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(),
                 wasSet ? QStringLiteral("Change") : QStringLiteral("New"));
        if (wasSet)
            editor.press(Qt::Key_Return);
        editor.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.savedChannel(editor.framework().objects()[channel][ObjectRecord::Name]), saved);
        QCOMPARE(MessageSeam::shown(), QStringList{});
    }
};

QTEST_MAIN(TestAttributeHelpGui)
#include "tst_attributehelp.moc"
