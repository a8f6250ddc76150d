// The window at its design size shows every caption, type name, attribute title,
// value and default placeholder whole in the fonts in use, and no two controls
// touch. CTest runs these tests at scale 1 and once more at a scale factor of 2.
#include "GuiEditor.h"
#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <cmath>

using Gui::Editor;

namespace {

// The room a button or check box draws its caption in.
QRect captionRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<const QCheckBox *>(button) != nullptr;
    return button->style()->subElementRect(check ? QStyle::SE_CheckBoxContents
                                                 : QStyle::SE_PushButtonContents,
                                           &option, button);
}

// The room a drop-down list draws its text in: its text field, less the pixel
// the style keeps on either side.
int listTextRoom(const QComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    return list->style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
               .width()
           - 2;
}

// The room a one-line text field shows its text in without scrolling it: its
// contents, less its text margins, the two pixels it keeps on either side of
// the text and the pixel of the caret.
int lineTextRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
}

QString fitMessage(const QString &what, const QString &text, int needed, int room)
{
    return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(what, text).arg(needed).arg(room);
}

}   // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void captionsAndTypeNamesAreShownWhole()
    {
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        const QList<QPair<QAbstractButton *, QStringList>>
            buttons{{editor->control<QPushButton>("ButtonEnter"), {"New", "Change", "Rename", "Add"}},
                    {editor->control<QPushButton>("ButtonUndo"), {"Undo"}},
                    {editor->control<QPushButton>("ButtonSetAsDefault"), {"Set as defa&ult"}},
                    {editor->control<QPushButton>("ButtonRoutingTool"), {"&Routing Tool..."}},
                    {editor->control<QCheckBox>("CtrlParaServer"), {"Act as ser&ver"}}};
        for (const auto &[button, captions] : buttons) {
            const QRect room = captionRoom(button);
            for (const QString &caption : captions) {
                const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, caption);
                QVERIFY2(text.width() <= room.width(),
                         qPrintable(fitMessage(button->objectName(), caption, text.width(), room.width())));
                QVERIFY2(text.height() <= room.height(),
                         qPrintable(fitMessage(button->objectName(), caption, text.height(), room.height())));
            }
        }
        for (QLabel *label : {editor->control<QLabel>("LabelAttr"), editor->control<QLabel>("LabelAttrType"),
                              editor->control<QLabel>("Label1")}) {
            const QSize text = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
            const QRect room = label->contentsRect();
            QVERIFY2(text.width() <= room.width(),
                     qPrintable(fitMessage(label->objectName(), label->text(), text.width(), room.width())));
            QVERIFY2(text.height() <= room.height(), qPrintable(fitMessage(label->objectName(), label->text(),
                                                                           text.height(), room.height())));
        }
        // Every type name the type field shows, in the list or in its place.
        QComboBox *types = editor->control<QComboBox>("CtrlAttrType");
        for (const QString &name :
             QStringList{"Serial port", "TCP/IP Network", "Serial port (Hardware directly)"}) {
            const int width = types->fontMetrics().horizontalAdvance(name);
            QVERIFY2(width <= listTextRoom(types),
                     qPrintable(fitMessage("CtrlAttrType", name, width, listTextRoom(types))));
        }
        // The one-line fields are high enough for their text.
        for (QWidget *field :
             std::initializer_list<QWidget *>{editor->control<QLineEdit>("CtrlAttrName"), types})
            QVERIFY2(field->height() >= field->minimumSizeHint().height(), qPrintable(field->objectName()));
    }

    // The narrow buttons keep less room around a caption than the style's own:
    // 3 pixels at either side and 1 at the top and bottom.
    void buttonsLeaveNarrowRoomAroundTheirCaptions()
    {
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        for (const char *name : {"ButtonEnter", "ButtonUndo", "ButtonSetAsDefault", "ButtonRoutingTool"}) {
            auto *button = editor->control<QPushButton>(name);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect own =
                QApplication::style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QCOMPARE(captionRoom(button), own.adjusted(3, 1, -3, -1));
        }
    }

    // Controls side by side keep a gap, and each lies inside its parent.
    void noTwoControlsTouch()
    {
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        // The list's label lies behind the list by design, and the line under the
        // menu bar runs across the window.
        const QList<QWidget *> aside{editor->control<QLabel>("LabelObjList"),
                                     editor->control<QFrame>("Frame1")};
        QVERIFY(editor->centralWidget()->width() >= MainWindow::designClientSize().width());
        QVERIFY(editor->centralWidget()->height() >= MainWindow::designClientSize().height());
        for (QWidget *parent : {editor->centralWidget(), editor->control<QWidget>("CtrlAttrPane")}) {
            QList<QWidget *> controls;
            for (QWidget *child : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (child->isVisible() && !aside.contains(child))
                    controls << child;
            }
            QVERIFY(controls.size() >= 6);
            for (qsizetype i = 0; i < controls.size(); ++i) {
                const QRect a = controls.at(i)->geometry();
                QVERIFY2(parent->rect().contains(a), qPrintable(controls.at(i)->objectName()));
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    const QRect b = controls.at(j)->geometry();
                    QVERIFY2(!a.adjusted(-1, -1, 1, 1).intersects(b),
                             qPrintable(controls.at(i)->objectName() + " touches "
                                        + controls.at(j)->objectName()));
                }
            }
        }
    }

    // Each channel type in the grid: the titles, and every value, choice and
    // default placeholder a cell can show.
    void titlesValuesAndPlaceholdersAreShownWhole_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("serial port, hardware flow control") << 1;
        QTest::newRow("serial port") << 2;
        QTest::newRow("TCP/IP network") << 3;
        QTest::newRow("serial port driven directly") << 4;
    }
    void titlesValuesAndPlaceholdersAreShownWhole()
    {
        QFETCH(int, row);
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        editor.clickRow(row);
        AttributeGrid *grid = editor->control<AttributeGrid>("CtrlAttrSpread");
        QVERIFY(grid->rowCount() > 0);
        const int titleColumn = grid->titleColumn() - 1;
        const int valueColumn = grid->valueColumn() - 1;
        // The cells in their places in the value column.
        QTRY_VERIFY(grid->valueCell(1)->geometry().left() >= grid->columnViewportPosition(valueColumn));
        const int titleMargins =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int r = 1; r <= grid->rowCount(); ++r) {
            const QString title = grid->item(r - 1, titleColumn)->text();
            const int titleWidth = grid->fontMetrics().horizontalAdvance(title) + titleMargins;
            QVERIFY2(titleWidth <= grid->columnWidth(titleColumn),
                     qPrintable(fitMessage("title", title, titleWidth, grid->columnWidth(titleColumn))));

            QWidget *cell = grid->valueCell(r);
            // Not cut at the right edge, nor under the scroll bar.
            QVERIFY2(cell->geometry().right() < grid->viewport()->width(), qPrintable(title));
            QLineEdit *edit = AttributeGrid::cellEditor(cell);
            QStringList texts{fieldText(cell)};
            if (auto *list = qobject_cast<QComboBox *>(cell)) {
                for (int i = 0; i < list->count(); ++i)
                    texts << list->itemText(i);
            }
            for (const QString &text : std::as_const(texts)) {
                const int width = edit->fontMetrics().horizontalAdvance(text);
                QVERIFY2(width <= lineTextRoom(edit),
                         qPrintable(fitMessage(title, text, width, lineTextRoom(edit))));
            }
        }
        QVERIFY(editor->control<QWidget>("CtrlAttrPane")->rect().contains(grid->geometry()));
    }

    // The description area under the grid, as wide as the grid, shows three
    // lines of its font whole at the design size.
    void descriptionAreaHoldsThreeLines()
    {
        Editor editor(QStringLiteral("GuiPresentation.Ini"));
        QVERIFY(editor.startShown());
        const auto *help = editor->control<QPlainTextEdit>("CtrlAttrHelp");
        const QRect grid = editor->control<AttributeGrid>("CtrlAttrSpread")->geometry();
        QVERIFY(help->geometry().top() > grid.bottom());
        QCOMPARE(help->geometry().left(), grid.left());
        QCOMPARE(help->width(), grid.width());
        const int textHeight =
            help->viewport()->height() - 2 * int(std::ceil(help->document()->documentMargin()));
        QVERIFY2(textHeight >= 3 * help->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(textHeight)));
        QVERIFY(editor->control<QWidget>("CtrlAttrPane")->rect().contains(help->geometry()));
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
