// Values checked as they are typed, on the real window: a value that breaks its
// rule is marked in its cell at once, before Enter, with the rule at the head of
// the row's description in the description area and in the value cell's
// accessible description; the mark goes when the value is put right; Enter
// still asks in its boxes. The values typed are those the rules' own test tries
// (support/ChannelCheckCases.h).
#include "GuiEditor.h"

#include "attributegrid/PaneFieldText.h"
#include "config/ChannelCatalogue.h"
#include "desktop/messages/MessageSeam.h"
#include "support/ChannelCheckCases.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Gui::Editor;
using namespace ChannelCheckCases;

namespace {

const TypeCatalogue &catalogue()
{
    static const TypeCatalogue types = channelTypeCatalogue();
    return types;
}

// The list row of a channel of each type in GuiPresentation.Ini.
int channelOfType(ChannelType type)
{
    switch (type) {
    case ChannelType::SerialPort: return 1;   // PlantRoom: Com1, 19200, hardware flow control
    case ChannelType::Network: return 3;   // Office: 192.168.1.2
    case ChannelType::DirectPort: return 4;   // Service: Com2
    case ChannelType::Unknown: break;
    }
    return 0;
}

// The rows a user types into: those of the type, but for a list-only one.
QList<int> typedRows(ChannelType type)
{
    const TypeDef &def = typeDef(catalogue(), type);
    QList<int> rows;
    for (int row = 1; row <= def.attributeCount; ++row)
        if (!def.attr.at(size_t(row)).listOnly)
            rows << row;
    return rows;
}

// A refusal is told in a notice, which OK closes; a question is put back with Cancel.
bool isQuestion(Code code)
{
    return code == Code::SerialPort || code == Code::Host;
}

// A description that a rule heads.
bool startsWithARule(const QString &description)
{
    for (Code code : {Code::SerialPort, Code::BitRate, Code::MessageTimeOut, Code::CharTimeOut,
                      Code::CtsTimeOut, Code::Host, Code::IpPort})
        if (description.startsWith(messageOf(code)))
            return true;
    return false;
}

AttributeGrid *gridOf(Editor &editor)
{
    return editor->control<AttributeGrid>("CtrlAttrSpread");
}

QString shownDescription(Editor &editor)
{
    return editor->control<QPlainTextEdit>("CtrlAttrHelp")->toPlainText();
}

// The mark at the end of a value cell, and whether it is shown.
bool markShown(Editor &editor, int row)
{
    const QLineEdit *editorOfCell = AttributeGrid::cellEditor(gridOf(editor)->valueCell(row));
    const auto *mark = editorOfCell->findChild<QAction *>(QStringLiteral("ValueProblemMark"));
    return mark && mark->isVisible() && !mark->icon().isNull();
}

// Types into the cell that has the focus, as a user does: text, or a key in
// angle brackets.
void typeKeys(Editor &editor, const QStringList &keys)
{
    static const QHash<QString, QKeyCombination> named{
        {"<Ctrl+A>", QKeyCombination(Qt::ControlModifier, Qt::Key_A)},
        {"<Ctrl+Del>", QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)},
        {"<Backspace>", QKeyCombination(Qt::Key_Backspace)},
        {"<Esc>", QKeyCombination(Qt::Key_Escape)},
    };
    for (const QString &key : keys) {
        if (named.contains(key))
            editor.press(named.value(key).key(), named.value(key).keyboardModifiers());
        else
            QTest::keyClicks(QApplication::focusWidget(), key);
    }
}

}   // namespace

class TestTypedChecksGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // Typed into the cells of a channel of its type, each value of a case is
    // marked before Enter when the rules find it, and only then; walking the rows
    // with Up shows each rule in the description area, as a screen reader reads
    // it. Enter asks about the first finding in its box, as before.
    void valuesAreMarkedAsTheyAreTyped_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("values");   // for rows 1..6; empty: not typed
        QTest::addColumn<QStringList>("rules");   // the mark of each row of the type; empty: none
        QTest::addColumn<MessageButton>("answer");   // to the box of the first finding
        for (const Case &c : cases()) {
            const ChannelType type = channelTypeOf(catalogue(), c.type);
            if (type == ChannelType::Unknown)
                continue;
            QStringList values = six({});
            for (int row : typedRows(type))
                values[row - 1] = c.values.at(row - 1);
            if (values == six({}))
                continue;   // nothing a user would type
            QStringList rules;
            for (int row = 1; row <= typeDef(catalogue(), type).attributeCount; ++row) {
                const qsizetype at = c.attributeSlots.indexOf(row);
                rules << (at >= 0 ? messageOf(c.codes.at(at)) : QString());
            }
            // The name is not typed: the first finding is of a value.
            const qsizetype first = c.attributeSlots.lastIndexOf(0) + 1;
            const MessageButton answer = first < c.codes.size() && !isQuestion(c.codes.at(first))
                                             ? MessageButton::Ok
                                             : MessageButton::Cancel;
            QTest::newRow(c.tag) << channelOfType(type) << values << rules << answer;
        }
    }
    void valuesAreMarkedAsTheyAreTyped()
    {
        QFETCH(int, channel);
        QFETCH(QStringList, values);
        QFETCH(QStringList, rules);
        QFETCH(MessageButton, answer);
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(channel);
        AttributeGrid *grid = gridOf(editor);
        QCOMPARE(grid->shownRows(), int(rules.size()));
        // The channel's own values break no rule.
        for (int row = 1; row <= grid->shownRows(); ++row)
            QVERIFY2(grid->valueProblem(row).isEmpty(), qPrintable(QString::number(row)));

        QTest::mouseClick(AttributeGrid::cellEditor(grid->valueCell(1)), Qt::LeftButton);
        for (int row = 1; row <= grid->shownRows(); ++row) {
            if (row > 1)
                editor.press(Qt::Key_Tab);
            QTRY_COMPARE(grid->activeRow(), row);
            if (values.at(row - 1).isEmpty())
                continue;
            QTest::keyClicks(QApplication::focusWidget(), values.at(row - 1));
            QCOMPARE(fieldText(grid->valueCell(row)), values.at(row - 1));
        }
        for (int row = grid->shownRows(); row >= 1; --row) {
            if (row < grid->shownRows())
                editor.press(Qt::Key_Up);
            QTRY_COMPARE(grid->activeRow(), row);
            const QString &rule = rules.at(row - 1);
            const QString at = QStringLiteral("row %1").arg(row);
            QCOMPARE(grid->valueProblem(row), rule);
            QVERIFY2(markShown(editor, row) == !rule.isEmpty(), qPrintable(at));
            const QString description = shownDescription(editor);
            QCOMPARE(editor.valueDescription(row), description);
            if (rule.isEmpty())
                QVERIFY2(!startsWithARule(description), qPrintable(description));
            else
                QVERIFY2(description.startsWith(rule + QLatin1Char('\n')), qPrintable(description));
        }
        // Nothing was asked before Enter; Enter asks as it always has.
        QCOMPARE(MessageSeam::shown(), QStringList{});
        QStringList broken = rules;
        broken.removeAll(QString());
        if (!broken.isEmpty())
            MessageSeam::queueAnswer(answer);
        editor.press(Qt::Key_Return);
        QCOMPARE(MessageSeam::shown(), broken.isEmpty() ? QStringList{} : QStringList{broken.first()});
        if (broken.isEmpty())
            QCOMPARE(editor->control<QPushButton>("ButtonEnter")->text(), QStringLiteral("New"));
    }

    // The mark follows the value key by key: it comes as the value breaks its
    // rule and goes as it is put right, reset to its default or undone.
    void theMarkFollowsTheValue_data()
    {
        QTest::addColumn<QStringList>("keys");   // typed into the bit rate of PlantRoom
        QTest::addColumn<QString>("shown");   // the cell afterwards
        QTest::addColumn<bool>("marked");
        QTest::newRow("out of range") << QStringList{"1"} << "1" << true;
        QTest::newRow("put right") << QStringList{"1", "<Ctrl+A>", "9600"} << "9600" << false;
        QTest::newRow("a word") << QStringList{"fast"} << "fast" << true;
        QTest::newRow("too high, then within the range by Backspace")
            << QStringList{"1152000", "<Backspace>"} << "115200" << false;
        QTest::newRow("within the range, then too high")
            << QStringList{"11520", "0", "0"} << "1152000" << true;
        QTest::newRow("typed back to the value it had")
            << QStringList{"19200x", "<Backspace>"} << "19200" << false;
        QTest::newRow("reset to its default")
            << QStringList{"fast", "<Ctrl+Del>"} << "(Default: 9600)" << false;
        QTest::newRow("undone") << QStringList{"fast", "<Esc>"} << "19200" << false;
    }
    void theMarkFollowsTheValue()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(bool, marked);
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(1);
        AttributeGrid *grid = gridOf(editor);
        QTest::mouseClick(AttributeGrid::cellEditor(grid->valueCell(2)), Qt::LeftButton);
        QTRY_COMPARE(grid->activeRow(), 2);
        const QString unmarked = shownDescription(editor);
        typeKeys(editor, keys);
        QCOMPARE(fieldText(grid->valueCell(2)), shown);
        const QString rule = QStringLiteral(
            "The Bit rate must be a numerical value between 150 and 115200 (bits per second).");
        QCOMPARE(grid->valueProblem(2), marked ? rule : QString());
        QCOMPARE(markShown(editor, 2), marked);
        QCOMPARE(shownDescription(editor), marked ? rule + QLatin1Char('\n') + unmarked : unmarked);
        QCOMPARE(editor.valueDescription(2), shownDescription(editor));
        QCOMPARE(MessageSeam::shown(), QStringList{});
    }

    // A value of another row is checked by the same rules as it is typed: a
    // mark in one row leaves the others as they are.
    void aMarkStaysWithItsRow()
    {
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(3);
        AttributeGrid *grid = gridOf(editor);
        QTest::mouseClick(AttributeGrid::cellEditor(grid->valueCell(1)), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10.0.0"));
        editor.press(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QCOMPARE(grid->valueProblem(1), QStringLiteral("The 'Host' is not a valid IP address or DNS name."));
        QVERIFY(grid->valueProblem(2).startsWith(QStringLiteral("The 'Port' must be")));
        editor.press(Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("80"));
        QCOMPARE(grid->valueProblem(2), QString());
        QCOMPARE(grid->valueProblem(1), QStringLiteral("The 'Host' is not a valid IP address or DNS name."));
        // Another channel shown: its own values, unmarked.
        MessageSeam::queueAnswer(MessageButton::No);
        editor.clickRow(1);
        QCOMPARE(MessageSeam::shown(), QStringList{"Do you wish to keep the ongoing Change."});
        for (int row = 1; row <= grid->shownRows(); ++row)
            QCOMPARE(grid->valueProblem(row), QString());
    }
};

QTEST_MAIN(TestTypedChecksGui)
#include "tst_typedchecks.moc"
