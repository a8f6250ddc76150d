// The attribute grid's rows, values, column widths, printing and mixed values.
#include "GridFixture.h"
#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"
#include "desktop/Twips.h"
#include "desktop/messages/MessageSeam.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

using SpreadTest::Fixture;

namespace {

// The contrast of two colours as the accessibility guidelines measure it: the
// ratio of their relative luminances, each plus 0.05.
double contrastRatio(const QColor &one, const QColor &other)
{
    // Relative luminance of an sRGB colour: each channel, 0 to 1 from redF and its siblings, is
    // turned from its gamma-encoded value to a linear one and then weighted. The weights add up to
    // 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
               + 0.0722 * linear(colour.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. The result
    // runs from 1 for equal colours to 21 for black and white, (1 + 0.05) / (0 + 0.05); the 0.05
    // also keeps the divisor above zero.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// What a text field draws: its background (the colour most of it has) and its
// text (the colour furthest from the background in contrast).
struct Drawn {
    QColor background;
    QColor text;
};

// Works on what is painted, not on the palette: the widget is rendered to an image, its pixels are
// counted by colour, and the most frequent colour is taken as the background. This holds only
// while the text covers less of the field than any one background colour does.
Drawn drawnColours(QWidget *field)
{
    const QImage image = field->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    Drawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            drawn.background = QColor(it.key());
        }
    // Starting from the background, whose contrast with itself is 1, means a field without text
    // reports its background as its text colour. Smoothed glyph edges are blends of text and
    // background, so the colour furthest away is the nearest to the pen's own.
    drawn.text = drawn.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrastRatio(QColor(it.key()), drawn.background) > contrastRatio(drawn.text, drawn.background))
            drawn.text = QColor(it.key());
    return drawn;
}

// The red drawn most in a field: of the colours whose red stands out from their
// green and blue, the one that covers the most pixels; invalid when none does.
QColor drawnRed(QWidget *field)
{
    const QImage image = field->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A grey has a difference of 0 and is skipped, and so is a pale cream such as (255,
            // 250, 230), where red leads by only 5. A colour like (200, 40, 40) leads by 160 and
            // counts.
            if (c.red() - std::max(c.green(), c.blue()) > 60)
                ++counts[c.rgb()];
        }
    // A default-constructed QColor is invalid, and it stays so when no pixel passed the threshold;
    // callers test isValid to tell whether there is a mark at all.
    QColor most;
    int count = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > count) {
            count = it.value();
            most = QColor(it.key());
        }
    return most;
}

// Puts the application's palette back as it was.
struct ApplicationPalette {
    // Taken when the object is created, so it has to be declared before the test changes the
    // palette. Restoring in the destructor also covers a failing check, which returns from the
    // test function early.
    const QPalette saved = QApplication::palette();
    ~ApplicationPalette() { QApplication::setPalette(saved); }
};

}   // namespace

// Each test builds its own Fixture, so no pane, selection or grid state passes from one to the
// next. Two ways of counting meet here: the grid's own calls count rows and columns from 1, Qt's
// table calls from 0. The attribute in row n lives in pane field 3 + n, so row 1 is field 4 and
// row 4 is field 7.
class TestAttributeGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void setUpLeavesAnEmptyTwoColumnGrid()
    {
        Fixture f;
        QCOMPARE(f.grid->objectName(), QString("CtrlAttrSpread"));
        QCOMPARE(f.grid->columnCount(), 2);
        QCOMPARE(f.grid->rowCount(), 0);
        // Type 0 stands for no type shown, which is also the state that printing must leave
        // behind.
        QCOMPARE(f.grid->shownType(), 0);
        QVERIFY(!f.grid->horizontalHeader()->isVisible());
        QVERIFY(!f.grid->verticalHeader()->isVisible());
    }

    void rowsFollowTheType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("choice lists, a title-less key")
            << 1 << QStringList{"Port", "Bit rate (bps)", "Flow control", "Character time-out (ms)"}
            << QStringList{"list", "list", "list", "line"};
        QTest::newRow("plain attributes")
            << 2 << QStringList{"Host (IP address)", "Port (IP port number)"} << QStringList{"line", "line"};
        QTest::newRow("no type") << 0 << QStringList{} << QStringList{};
        // A type number without an entry in the catalogue gives an empty grid, the same as type 0.
        QTest::newRow("beyond the catalogue: none") << 7 << QStringList{} << QStringList{};
    }
    void rowsFollowTheType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, kinds);
        Fixture f;
        f.grid->SpreadShowType(2);   // something else first, so every row is built
        f.grid->SpreadShowType(type);
        QCOMPARE(f.titles(), titles);
        // The row numbers start at 1 and the expected lists at 0, hence row - 1. For the two cases
        // without rows the list is empty and only the titles are compared.
        for (int row = 1; row <= kinds.size(); ++row) {
            const bool isList = f.list(row) != nullptr;
            QCOMPARE(isList ? "list" : "line", kinds.at(row - 1));
            // A row is either a plain line edit or an editable list, so the typing limit of 250
            // characters is read from whichever editor the row has.
            QCOMPARE(f.line(row) ? f.line(row)->maxLength() : f.list(row)->lineEdit()->maxLength(), 250);
        }
    }

    void columnsEitherWayRound()
    {
        Fixture f;
        SpreadBinding binding;
        binding.pane = &f.pane;
        binding.catalogue = &f.types;
        // The reverse of the usual layout: titles stand in column 2 and values in column 1, which
        // are Qt's columns 1 and 0.
        binding.titleColumn = 2;
        binding.valueColumn = 1;
        AttributeGrid grid;
        grid.SpreadSetUp(binding);
        // Field 5 is the second attribute, so its value must turn up in row 2.
        f.pane[5] = "80";
        grid.SpreadShowType(2);
        grid.SpreadShowValues();
        QCOMPARE(grid.item(1, 1)->text(), QString("Port (IP port number)"));
        // The value widget of row 2 must sit in Qt's row 1, column 0, which shows that valueCell
        // follows the binding and not a fixed column.
        QCOMPARE(grid.cellWidget(1, 0), grid.valueCell(2));
        QCOMPARE(fieldText(grid.valueCell(2)), QString("80"));
        QString tip;
        QVERIFY(grid.spreadTextTip(2, 2, tip));
        QVERIFY(!grid.spreadTextTip(1, 2, tip));
    }

    void choiceListEntriesAreTheTabSeparatedList()
    {
        Fixture f;
        f.grid->SpreadShowType(1);
        QComboBox *port = f.list(1);
        QStringList entries;
        for (int i = 0; i < port->count(); ++i)
            entries << port->itemText(i);
        // The default is offered as an entry of its own after the real choices, in the same form
        // as the placeholder, so choosing it reads back as an empty value.
        QCOMPARE(entries, (QStringList{"Com1", "Com2", "Com3", "(Default: Com1)"}));
    }

    void rowsAreRebuiltOnlyWhenTheTypeChanges()
    {
        Fixture f;
        f.showValues(1, {"Com2", "", "", ""});
        QWidget *cell = f.grid->valueCell(1);
        f.grid->setColumnWidth(0, 31);   // as if the user had dragged it
        f.pane[4] = "Com3";
        f.grid->SpreadShowType(1);
        f.grid->SpreadShowValues();
        // The same widget pointer proves that the row was kept and only its text replaced.
        // Rebuilding here would also throw away the width set by hand.
        QCOMPARE(f.grid->valueCell(1), cell);
        QCOMPARE(f.grid->columnWidth(0), 31);
        QCOMPARE(f.cellText(1), QString("Com3"));

        // Going to another type and back builds the rows anew, and the title column is then
        // measured again instead of keeping the 31 pixels.
        f.grid->SpreadShowType(2);
        QCOMPARE(f.grid->rowCount(), 2);
        f.grid->SpreadShowType(1);
        QVERIFY(f.grid->columnWidth(0) != 31);
    }

    void placeholdersAndColours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("grey");
        QTest::newRow("unset shows its default") << 2 << "" << 1 << "(Default: 26486)" << true;
        QTest::newRow("a value as it is") << 2 << "1234" << 1 << "1234" << false;
        QTest::newRow("mixed values") << 2 << "..." << 3 << "..." << false;
        // With no object selected an empty value is not an unset one, so the default is not
        // offered.
        QTest::newRow("nothing selected: empty") << 2 << "" << 0 << "" << false;
        QTest::newRow("no default: empty") << 3 << "" << 1 << "" << false;
        QTest::newRow("list cell") << 1 << "" << 1 << "(Default: 9600)" << true;
    }
    void placeholdersAndColours()
    {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(int, selected);
        QFETCH(QString, shown);
        QFETCH(bool, grey);
        Fixture f;
        f.selected = selected;
        // Type 3 has a single attribute, the one without a default; the other types are tested in
        // their second row. The value goes to field 3 + row, so field 4 or 5.
        const int row = type == 3 ? 1 : 2;
        f.pane[3 + row] = value;
        f.grid->SpreadShowType(type);
        f.grid->SpreadShowValues();
        QWidget *cell = f.grid->valueCell(row);
        QCOMPARE(fieldText(cell), shown);
        QCOMPARE(fieldTextIsGrey(cell), grey);
        // A default in a grey of the window's palette (defaultsAreReadableInAnyPalette),
        // a value in the palette's text colour.
        const QColor shownIn = cell->palette().color(QPalette::Text);
        // The window's palette is the reference, because the cell's own palette is what changes
        // when a placeholder is shown.
        const QColor text = f.window.palette().color(QPalette::Text);
        const QColor base = f.window.palette().color(QPalette::Base);
        if (grey) {
            QVERIFY(contrastRatio(shownIn, base) >= 4.5);
            // A default must be legible and still be told apart from a set value, so its contrast
            // has to lie below that of the normal text.
            QVERIFY(contrastRatio(shownIn, base) < contrastRatio(text, base));
        } else {
            QCOMPARE(shownIn, text);
        }
    }

    // Showing a value over a placeholder gives the cell its normal colour back.
    void aValueAfterAPlaceholderIsNotGrey()
    {
        Fixture f;
        f.showValues(2, {"", ""});
        QVERIFY(fieldTextIsGrey(f.grid->valueCell(1)));
        f.showValues(2, {"host", ""});
        QVERIFY(!fieldTextIsGrey(f.grid->valueCell(1)));
        QCOMPARE(f.grid->valueCell(1)->palette().color(QPalette::Text),
                 f.window.palette().color(QPalette::Text));

        // Recoloured by someone else, the cell still turns grey for the next placeholder.
        f.showValues(2, {"", ""});
        QWidget *cell = f.grid->valueCell(1);
        QPalette normal = cell->palette();
        normal.setColor(QPalette::Text, f.window.palette().color(QPalette::Text));
        cell->setPalette(normal);
        QVERIFY(!fieldTextIsGrey(cell));
        // The pane and the text in the cell are the same as before, so this passes only if the
        // colour is set again even when the text has not changed.
        f.showValues(2, {"", ""});
        QVERIFY(fieldTextIsGrey(cell));
    }

    void cellTextReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        QTest::newRow("value") << "19200"
                               << "19200";
        QTest::newRow("placeholder") << "(Default: 9600)"
                                     << "";
        QTest::newRow("any letter case, anything after") << "(DEFAULTs are fine"
                                                         << "";
        // Only text that begins with \"(default\", in any letter case, reads back as empty. The
        // marker for mixed values is an ordinary text to the reader and must survive the trip.
        QTest::newRow("mixed kept") << "..."
                                    << "...";
        QTest::newRow("a blank before it is a value") << " (default"
                                                      << " (default";
        QTest::newRow("too short for the marker") << "(defaul"
                                                  << "(defaul";
    }
    void cellTextReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        Fixture f;
        f.grid->SpreadShowType(1);
        // Row 2 is a list cell and row 4 a text cell, so both kinds of editor go through the same
        // reading rule.
        setFieldText(f.grid->valueCell(2), text);
        setFieldText(f.grid->valueCell(4), text);
        // A leftover value that no case expects: where the expected text is empty, it shows that
        // reading really wrote the field and did not just skip it.
        f.pane[5] = f.pane[7] = "old";
        f.grid->SpreadReadValues();
        QCOMPARE(f.pane[5], read);
        QCOMPARE(f.pane[7], read);
    }

    void valuesRoundTripThroughTheGrid()
    {
        Fixture f;
        const QStringList values{"Com2", "...", "", "15"};
        f.showValues(1, values);
        f.pane[4] = f.pane[5] = f.pane[6] = f.pane[7] = "overwritten";
        // Type 1 has four rows, which cover fields 4 to 7. Field 8 belongs to no row and must not
        // be written.
        f.pane[8] = "beyond the rows";
        f.grid->SpreadReadValues();
        QCOMPARE((QStringList{f.pane[4], f.pane[5], f.pane[6], f.pane[7]}), values);
        QCOMPARE(f.pane[8], QString("beyond the rows"));
    }

    // A value longer than a cell's typing limit comes back whole.
    void aLongValueIsNotCut()
    {
        Fixture f;
        // Longer than the limit of 250 characters. QLineEdit cuts a text set by the program to its
        // maximum length too, so 50 characters would be lost if the value were simply set and read
        // back. Rows 1 and 4 check a list cell and a text cell.
        const QString longValue(300, QLatin1Char('7'));
        f.showValues(1, {longValue, "", "", longValue});
        f.grid->SpreadReadValues();
        QCOMPARE(f.pane[4], longValue);
        QCOMPARE(f.pane[7], longValue);
    }

    void readingWithNoTypeLeavesEveryAttributeMixed()
    {
        Fixture f;
        f.pane[4] = "Com2";
        f.pane[1] = "Main";
        f.grid->SpreadShowType(0);
        f.grid->SpreadReadValues();
        // Without a type there are no cells to read, so all six attribute fields, 4 to 9, take the
        // mixed marker, and the value \"Com2\" in field 4 goes with them. The name in field 1 is
        // not an attribute and stays.
        for (int field = 4; field <= 9; ++field)
            QCOMPARE(f.pane[field], QString("..."));
        QCOMPARE(f.pane[1], QString("Main"));
    }

    void clearValuesEmptiesTheNewTypesFields()
    {
        Fixture f;
        f.pane[3] = "desc";
        f.showValues(1, {"Com2", "19200", "Hardware", "5", "", "keep"});
        // Clearing covers just the rows of the type passed in. Type 2 has two, so fields 4 and 5
        // are emptied, while fields 6 and 9 keep what they held under type 1. The grid then shows
        // the new type with its defaults.
        f.grid->SpreadClearValues(2);
        QCOMPARE(f.titles(), (QStringList{"Host (IP address)", "Port (IP port number)"}));
        QCOMPARE(f.pane[4], QString());
        QCOMPARE(f.pane[5], QString());
        QCOMPARE(f.pane[6], QString("Hardware"));
        QCOMPARE(f.pane[9], QString("keep"));
        QCOMPARE(f.pane[3], QString("desc"));
        QCOMPARE(f.cellText(1), QString("(Default: No)"));
        QCOMPARE(f.cellText(2), QString("(Default: 26486)"));
        QVERIFY(fieldTextIsGrey(f.grid->valueCell(2)));
    }

    void fieldValuesInTextFields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line") << "line";
        QTest::newRow("plain text") << "plain";
    }
    void fieldValuesInTextFields()
    {
        QFETCH(QString, kind);
        Fixture f;
        // Held as a plain QWidget so that the same calls run on both kinds of field; the grid and
        // the text helpers have to find out which one they were given.
        std::unique_ptr<QWidget> field;
        if (kind == "line")
            field = std::make_unique<QLineEdit>();
        else
            field = std::make_unique<QPlainTextEdit>();
        f.pane[3] = "";
        f.grid->ShowFieldValue(3, field.get(), "none");
        QCOMPARE(fieldText(field.get()), QString("(Default: none)"));
        QVERIFY(fieldTextIsGrey(field.get()));
        // The placeholder is only a display: read back, it must become an empty value and not the
        // text \"(Default: none)\".
        f.grid->ReadFieldValue(3, field.get());
        QCOMPARE(f.pane[3], QString());

        f.pane[3] = "Line one";
        // An existing value replaces the placeholder, and the grey of the step before has to go
        // with it.
        f.grid->ShowFieldValue(3, field.get(), QString());
        QVERIFY(!fieldTextIsGrey(field.get()));
        setFieldText(field.get(), "Typed");
        f.grid->ReadFieldValue(3, field.get());
        QCOMPARE(f.pane[3], QString("Typed"));
    }

    // The grid as a control stands for its active value cell.
    void theGridAsAControlIsItsActiveCell()
    {
        Fixture f;
        f.showValues(2, {"host", "80"});
        // Qt counts from 0, so this is the value cell of row 2, the one holding \"80\".
        f.grid->setCurrentCell(1, 1);
        // Passing the grid itself as the control reads its active cell. The target is field 1,
        // which no row of the grid shows, so the \"80\" can only have come from that cell.
        f.grid->ReadFieldValue(1, f.grid);
        QCOMPARE(f.pane[1], QString("80"));
        f.pane[1] = "8080";
        f.grid->ShowFieldValue(1, f.grid, "26486");
        // Showing goes the same way: only the active cell in row 2 changes, and row 1 keeps its
        // value.
        QCOMPARE(f.cellText(2), QString("8080"));
        QCOMPARE(f.cellText(1), QString("host"));
    }

    void columnWidthsComeFromTwips()
    {
        Fixture f;
        QVERIFY(f.show());
        f.grid->SpreadShowType(1);
        const QFontMetrics metrics = f.grid->fontMetrics();
        // The widest title, the room the style keeps beside a cell's text (so that
        // the title is not cut short), and 100 twips.
        const int textMargins =
            2 * (f.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f.grid) + 1);
        // 100 twips are 5 points, as a twip is a twentieth of a point; the pixel count depends on
        // the screen's resolution and is therefore computed here, not written as a number.
        const int title =
            metrics.horizontalAdvance("Character time-out (ms)") + textMargins + twipsToPixels(100);
        QCOMPARE(f.grid->columnWidth(0), title);
        // The value column takes what the title column leaves, less another 100 twips.
        QCOMPARE(f.grid->columnWidth(1), f.grid->width() - title - twipsToPixels(100));

        const int before = f.grid->width();
        f.window.resize(f.window.width() + 150, f.window.height());
        // The new size arrives through the layout and the event loop, so it has to be waited for
        // before the columns are compared. All 150 extra pixels go to the value column.
        QTRY_COMPARE(f.grid->width(), before + 150);
        QCOMPARE(f.grid->columnWidth(0), title);
        QCOMPARE(f.grid->columnWidth(1), f.grid->width() - title - twipsToPixels(100));
    }

    void printingHandsTitleOrKeyAndValuePerSlot()
    {
        Fixture f;
        // Objects are counted from 1, so the second of the two is the one printed.
        f.objects.count = 2;
        f.objects[2][4] = "Com3";
        f.objects[2][6] = "Hardware";
        f.objects[2][8] = "not an attribute of the type";
        QList<QPair<QString, QString>> lines;
        const PrintFieldFunction print = [&](const QString &label, const QString &value) {
            lines.append({label, value});
        };
        f.grid->SpreadPrintAttributes(2, 1, print);
        // Every slot of the type is handed over, also the empty ones, and an empty value stays
        // empty instead of becoming its default. Field 8 lies past the four slots and is left out.
        const QList<QPair<QString, QString>> expected{{"Port", "Com3"},
                                                      {"Bit rate (bps)", ""},
                                                      {"Flow control", "Hardware"},
                                                      {"Character time-out (ms)", ""}};
        QCOMPARE(lines, expected);
        QCOMPARE(f.grid->shownType(), 0);   // printing does not touch the grid

        lines.clear();
        // Type 0 has no slots, so the print function must not be called; the list was cleared
        // first so that lines from the call before cannot hide this.
        f.grid->SpreadPrintAttributes(2, 0, print);
        QVERIFY(lines.isEmpty());
    }

    void mixedValuesTakeTheObjectsOwn()
    {
        Fixture f;
        f.objects.count = 1;
        for (int field = 0; field < ObjectRecord::FieldCount; ++field)
            f.objects[1][field] = QString("own%1").arg(field);
        // Field 0 keeps its marker even though the object has a value for it; the fields that are
        // resolved here are 1 and 5.
        f.pane[0] = "...";
        f.pane[1] = "...";
        f.pane[2] = "*TCP/IP";
        f.pane[3] = "";
        f.pane[5] = "...";
        // Four dots are a value like any other. Only a text of exactly three dots counts as mixed.
        f.pane[9] = "....";
        f.grid->ResolveMixedValues(1);
        QCOMPARE(f.pane[0], QString("..."));
        QCOMPARE(f.pane[1], QString("own1"));
        QCOMPARE(f.pane[2], QString("*TCP/IP"));
        QCOMPARE(f.pane[3], QString());
        QCOMPARE(f.pane[4], QString());
        QCOMPARE(f.pane[5], QString("own5"));
        QCOMPARE(f.pane[9], QString("...."));
    }

    // Title cells in the palette's button colours, so a dark palette stays readable.
    void titleCellsUseTheButtonColours()
    {
        Fixture f;
        QPalette dark = f.window.palette();
        dark.setColor(QPalette::Button, QColor(40, 44, 52));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        dark.setColor(QPalette::Text, QColor(240, 240, 240));
        f.window.setPalette(dark);
        QVERIFY(f.show());
        f.showValues(2, {"", ""});
        const QImage image = f.grid->viewport()->grab().toImage();
        const QRect title = f.grid->visualItemRect(f.grid->item(0, 0));
        // One pixel inside the cell's corner, where the background shows and the title's letters
        // do not reach.
        QCOMPARE(image.pixelColor(title.left() + 1, title.top() + 1), QColor(40, 44, 52));
    }

    // A default is readable in any palette: its colour, derived from the palette's
    // text and base colours, has a contrast of at least 4.5:1 against the cell
    // (the guidelines' level AA for text) and plainly less than a set value's
    // text; it follows a palette that changes while it is shown. Measured on the
    // palette the cells draw with and on what they draw.
    void defaultsAreReadableInAnyPalette_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<bool>("ofTheApplication");   // else the window's
        QTest::addColumn<bool>("beforeTheValues");   // else while they are shown
        const QColor black(0, 0, 0), white(255, 255, 255);
        const QColor light(240, 240, 240), dark(20, 20, 20);
        QTest::newRow("light") << black << white << false << false;
        QTest::newRow("dark") << light << dark << false << false;
        QTest::newRow("dark, before the values") << light << dark << false << true;
        QTest::newRow("dark, of the application") << light << dark << true << false;
        QTest::newRow("dark blue") << QColor(200, 220, 255) << QColor(16, 24, 48) << false << false;
        QTest::newRow("navy on cream") << QColor(0, 0, 128) << QColor(255, 250, 230) << false << false;
    }
    void defaultsAreReadableInAnyPalette()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, base);
        QFETCH(bool, ofTheApplication);
        QFETCH(bool, beforeTheValues);
        // Declared before the fixture and so destroyed after it: the windows are gone by the time
        // the application's palette is put back.
        ApplicationPalette restore;
        Fixture f;
        QVERIFY(f.show());
        // Copies the palette in force and changes only two roles, so the default's grey has to be
        // derived from the new text and base colours alone.
        const auto applyPalette = [&] {
            QPalette palette = ofTheApplication ? QApplication::palette() : f.window.palette();
            palette.setColor(QPalette::Text, text);
            palette.setColor(QPalette::Base, base);
            if (ofTheApplication)
                QApplication::setPalette(palette);
            else
                f.window.setPalette(palette);
        };
        // The two orders test different things: a palette set first is picked up when the
        // placeholders are shown, while one set later must recolour placeholders that are already
        // there.
        if (beforeTheValues)
            applyPalette();
        f.showValues(1, {"", "19200", "", ""});   // Port, Handshake and the time-out at their defaults
        if (!beforeTheValues)
            applyPalette();

        // Row 2 holds the one set value. It is the yardstick for the defaults in rows 1, 3 and 4.
        QLineEdit *value = AttributeGrid::cellEditor(f.grid->valueCell(2));
        QVERIFY(!fieldTextIsGrey(value));
        // The application's palette reaches the widgets through the event loop.
        QTRY_COMPARE(value->palette().color(QPalette::Text), text);
        const QColor valueColour = value->palette().color(QPalette::Text);
        const Drawn valueDrawn = drawnColours(value);
        QCOMPARE(valueDrawn.background, base);
        for (int row : {1, 3, 4}) {
            QWidget *cell = f.grid->valueCell(row);
            QVERIFY(fieldTextIsGrey(cell));
            QLineEdit *editor = AttributeGrid::cellEditor(cell);
            QVERIFY(f.cellText(row).startsWith("(Default: "));
            const QColor grey = editor->palette().color(QPalette::Text);
            QCOMPARE(editor->palette().color(QPalette::Base), base);
            QVERIFY2(contrastRatio(grey, base) >= 4.5, qPrintable(grey.name()));
            // The factor makes the difference plain to see. Black on white has a contrast of 21,
            // so there the default's grey may reach 14 at most, and it must still have the 4.5
            // checked above.
            QVERIFY2(contrastRatio(valueColour, base) >= 1.5 * contrastRatio(grey, base),
                     qPrintable(grey.name()));

            // The palette alone does not prove what is seen, since the style does the painting;
            // the same limits are therefore checked on the pixels.
            const Drawn drawn = drawnColours(editor);
            QCOMPARE(drawn.background, base);
            QVERIFY2(contrastRatio(drawn.text, base) >= 4.5,
                     qPrintable(
                         QString("%1 at %2:1").arg(drawn.text.name()).arg(contrastRatio(drawn.text, base))));
            QVERIFY2(contrastRatio(valueDrawn.text, base) >= 1.5 * contrastRatio(drawn.text, base),
                     qPrintable(drawn.text.name()));
        }
    }

    // A value that breaks its rule is marked at the end of its cell in a red made
    // from the palette, one that stands out from the cell by at least 3:1, also
    // when the palette changes while it is shown; without the mark, nothing red.
    void problemMarkIsSeenInAnyPalette_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<bool>("markedBefore");   // the palette changes while the mark is shown
        const QColor black(0, 0, 0), white(255, 255, 255);
        QTest::newRow("light") << black << white << false;
        QTest::newRow("dark") << QColor(240, 240, 240) << QColor(20, 20, 20) << false;
        QTest::newRow("dark, while marked") << QColor(240, 240, 240) << QColor(20, 20, 20) << true;
        QTest::newRow("dark blue") << QColor(200, 220, 255) << QColor(16, 24, 48) << false;
        // Too close to a plain red: the red is darkened towards the text.
        QTest::newRow("mid grey") << black << QColor(150, 150, 150) << false;
        QTest::newRow("mid grey, while marked") << black << QColor(150, 150, 150) << true;
    }
    void problemMarkIsSeenInAnyPalette()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, base);
        QFETCH(bool, markedBefore);
        Fixture f;
        QVERIFY(f.show());
        f.showValues(2, {"host", "0"});
        QLineEdit *cell = f.line(2);
        const QString rule = QStringLiteral("The port is out of range.");
        if (markedBefore)
            f.grid->setValueProblem(2, rule);
        QPalette palette = f.window.palette();
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Base, base);
        f.window.setPalette(palette);
        // Waits until the new base colour has reached the cell, as a field painted earlier would
        // be measured against the wrong background.
        QTRY_COMPARE(cell->palette().color(QPalette::Base), base);
        if (!markedBefore) {
            // Proves that the palette and the text bring no red of their own, so any red found
            // later comes from the mark.
            QVERIFY(!drawnRed(cell).isValid());
            f.grid->setValueProblem(2, rule);
        }
        QCOMPARE(f.grid->valueProblem(2), rule);
        QVERIFY(f.grid->valueProblem(1).isEmpty());
        const QColor red = drawnRed(cell);
        QVERIFY(red.isValid());
        // On the mid grey (150, 150, 150), with a luminance of about 0.305, pure red with 0.2126
        // reaches only 0.355 / 0.263, about 1.35:1. Even white stays below 3:1 there, so the red
        // has to be darker, with a luminance of about 0.068 or less.
        QVERIFY2(contrastRatio(red, base) >= 3.0,
                 qPrintable(QString("%1 at %2:1").arg(red.name()).arg(contrastRatio(red, base))));
        QVERIFY(!drawnRed(f.line(1)).isValid());
        // The rule heads the row's description.
        QVERIFY(f.grid->cellDescription(2).startsWith(rule + QLatin1Char('\n')));
        // An empty rule takes the mark away, and the description falls back to the row's plain
        // help text.
        f.grid->setValueProblem(2, QString());
        QVERIFY(f.grid->valueProblem(2).isEmpty());
        QVERIFY(!drawnRed(cell).isValid());
        QCOMPARE(f.grid->cellDescription(2), f.grid->rowHelpText(2));
        // Rows built anew start unmarked.
        f.grid->setValueProblem(2, rule);
        // Going through another type is what forces the rebuild, since showing type 2 again would
        // keep the rows and their marks.
        f.grid->SpreadShowType(1);
        f.grid->SpreadShowType(2);
        QVERIFY(f.grid->valueProblem(2).isEmpty());
    }

    // Rows that do not all fit are shown whole: the rows area ends at the last
    // row that fits, and scrolling moves a row at a time down to the last row.
    void rowsAreShownWholeOrNotAtAll_data()
    {
        QTest::addColumn<double>("room");   // in rows
        QTest::newRow("one and a half") << 1.5;
        QTest::newRow("exactly two") << 2.0;
        QTest::newRow("almost three") << 2.9;
        QTest::newRow("three and a half") << 3.5;
        QTest::newRow("all four and more") << 5.2;
    }
    void rowsAreShownWholeOrNotAtAll()
    {
        QFETCH(double, room);
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"Com2", "19200", "", "15"});
        const int row = f.grid->verticalHeader()->sectionSize(0);
        // The frame takes its width at the top and at the bottom, and the rest is the room for
        // rows. With rows of 24 pixels, 2.9 rows leave 69 pixels, of which the rows area may use
        // 48.
        f.grid->setFixedHeight(2 * f.grid->frameWidth() + int(room * row));
        // With all rows shown, the rows area takes the whole grid.
        QTRY_COMPARE(f.grid->viewport()->height(), room >= 4 ? int(room * row) : int(room) * row);
        QScrollBar *bar = f.grid->verticalScrollBar();
        // Visits each position of the scroll bar, because a row could be cut at one position and
        // whole at another.
        for (int step = bar->minimum(); step <= bar->maximum(); ++step) {
            bar->setValue(step);
            const QRect shown = f.grid->viewport()->rect();
            int whole = 0;
            for (int r = 0; r < 4; ++r) {
                const QRect cell = f.grid->visualRect(f.grid->model()->index(r, 1));
                // A row is either fully inside the rows area or fully outside it; one that
                // overlaps the edge fails.
                QVERIFY2(!cell.intersects(shown) || shown.contains(cell),
                         qPrintable(QString("row %1").arg(r + 1)));
                whole += shown.contains(cell) ? 1 : 0;
            }
            // The fraction is dropped and the count ends at the four rows there are: 2.9 gives 2,
            // and 5.2 gives 4.
            QCOMPARE(whole, std::min(int(room), 4));
            QCOMPARE(f.grid->wholeRowsShown(), whole);
        }
        // The last row can be reached.
        bar->setValue(bar->maximum());
        QVERIFY(f.grid->viewport()->rect().contains(f.grid->visualRect(f.grid->model()->index(3, 1))));
    }

    // Another object, or another type, is shown from its first row on.
    void anotherObjectStartsAtTheFirstRow()
    {
        Fixture f;
        QVERIFY(f.show());
        f.showValues(1, {"Com2", "19200", "", "15"});
        // Room for exactly two of the four rows, so that row 4 cannot be reached without
        // scrolling.
        f.grid->setFixedHeight(2 * f.grid->frameWidth() + 2 * f.grid->verticalHeader()->sectionSize(0));
        QScrollBar *bar = f.grid->verticalScrollBar();
        f.grid->SpreadFocusRow(4);
        // Makes sure that the grid has really scrolled; otherwise finding the bar at 0 afterwards
        // would prove nothing.
        QTRY_VERIFY(bar->value() > 0);
        f.grid->showFromFirstRow();
        QCOMPARE(bar->value(), 0);
        // Going back to the top moves the active row as well, not only the scroll position.
        QCOMPARE(f.grid->activeRow(), 1);

        f.grid->SpreadFocusRow(4);
        QTRY_VERIFY(bar->value() > 0);
        // The second way back to the top: no call to showFromFirstRow, just a change of type and
        // back, after which the same four rows must start at the first.
        f.showValues(2, {"host", "80"});
        f.showValues(1, {"Com2", "19200", "", "15"});
        QCOMPARE(bar->value(), 0);
    }
};

// Supplies a main function with a QApplication, which the widgets and palettes used here need, and
// runs the private slots, each once per row of its _data function if it has one.
QTEST_MAIN(TestAttributeGrid)
#include "tst_attributegrid.moc"
