// Channels shown in the pane and collected back from it, with the real attribute
// grid and bare widgets in place of the main window.
#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"
#include "channels/ChannelTool.h"
#include "config/ChannelCatalogue.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/editing/EditMode.h"
#include "framework/window/ObjectEditor.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Builds a pane for one test: the real editor, the channel tool and the attribute grid, joined by
// plain widgets. A test puts channels in with add, brings one into the pane with show or picks a
// type with typeChange, then reads the outcome through title, cell, grey and rows. Objects, grid
// rows and record fields count from 1, while the Qt items beneath count from 0. Member order
// matters: the tool is built from the editor, and the widgets need the window as their parent.
struct Pane {
    // Comes first so that the folders exist before the editor and the tool are built, and are
    // still there when those are destroyed.
    TestSupport::Folders folders;
    ObjectEditor editor;
    ChannelTool tool{editor.toolAccess()};
    QWidget window;
    // The window owns this and the widgets below through Qt's parent link, so the raw pointers are
    // never deleted here.
    QListWidget *list = new QListWidget(&window);
    QLineEdit *name = new QLineEdit(&window);
    QComboBox *type = new QComboBox(&window);
    QPlainTextEdit *description = new QPlainTextEdit(&window);
    AttributeGrid *grid = new AttributeGrid(&window);

    Pane()
    {
        auto *layout = new QVBoxLayout(&window);
        // The element type is spelled out because a braced list of different widget pointer types
        // gives the loop nothing to deduce from.
        for (QWidget *w : std::initializer_list<QWidget *>{list, name, type, description, grid})
            layout->addWidget(w);
        // The framework and the tool are handed the same widgets, so what one writes into the name
        // field or grid the other reads back. The type and description fields go to the tool
        // alone.
        FrameworkControls shown;
        shown.mainWindow = &window;
        shown.objList = list;
        shown.attrName = name;
        shown.attrSpread = grid;
        editor.bindControls(shown);
        ChannelControls c;
        c.mainWindow = &window;
        c.objList = list;
        c.attrName = name;
        c.attrType = type;
        c.attrDescription = description;
        c.attrSpread = grid;
        tool.setControls(c);
        editor.setTool(&tool);
        // InitTool runs after the controls are set because it fills the type selector. Once the
        // set-up is done the list starts with one empty row, which makes list row n stand for
        // object n.
        tool.InitTool();
        editor.selection().ClearObjectList();
        window.resize(400, 500);
    }
    // Writes a record straight into the editor's objects, past any check, and appends its list
    // row. The fields come in record order: name, type, description, then up to six attributes.
    // {"Gate", key, "Front door"} thus fills fields 1 to 3 and sets no attribute.
    void add(const QStringList &fields)
    {
        // The count is raised before it is used as the index, so the first channel added becomes
        // object 1.
        ObjectRecord &o = editor.toolAccess().objects[++editor.toolAccess().objects.count];
        for (int f = 0; f < fields.size(); ++f)
            o[f + 1] = fields.at(f);
        editor.selection().addListRow(tool.ObjectListText(editor.objects().count));
    }
    // The framework's part of showing one channel: its record into the pane.
    void show(int index)
    {
        editor.selection().setSelectedCount(1);
        // The record has to be in the pane before ShowObject, which displays what the pane holds.
        // No list row is selected; just the count says that one channel is shown.
        editor.objectOps().LoadPaneFrom(index);
        tool.ShowObject();
    }
    // Takes row and title column counted from 1 and turns them into item positions: row 1 is item
    // row 0. Ask for a row that is shown, since the item is used directly.
    QString title(int row) const { return grid->item(row - 1, grid->titleColumn() - 1)->text(); }
    QString cell(int row) const { return fieldText(grid->valueCell(row)); }
    // Grey is how a default text is told from a stored value: an unset time-out reads grey, a
    // stored port does not.
    bool grey(int row) const { return fieldTextIsGrey(grid->valueCell(row)); }
    // Includes the empty first row, so with two channels the result has three texts.
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

}   // namespace

// Every test that needs a pane makes its own, so channels, settings and edit mode do not carry
// over. The message script is shared, and is therefore emptied before each test and checked after
// it.
class TestPresentation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }
    void init() { MessageSeam::clear(); }
    // An answer still waiting means that a box the test expected was never shown, which would
    // otherwise pass unnoticed.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    void typeFieldAndRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rows");
        QTest::newRow("network in lower case") << "*tcp/ip"
                                               << "TCP/IP Network" << 2;
        QTest::newRow("serial") << "*WinPort"
                                << "Serial port" << 6;
        // This type is known and has its own two rows, yet the selector does not offer it. Its
        // text must therefore come from somewhere other than the selector's entries.
        QTest::newRow("direct serial, not offered") << "*LocalPort"
                                                    << "Serial port (Hardware directly)" << 2;
        QTest::newRow("unknown") << "*Modem"
                                 << "(Unknown: *Modem)" << 0;
        QTest::newRow("mixed") << "..."
                               << "..." << 0;
        QTest::newRow("empty") << ""
                               << "" << 0;
    }
    void typeFieldAndRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        Pane p;
        p.add({"Gate", key, "Front door"});
        // Enabled beforehand so that the check below proves that showing the channel disabled it.
        p.type->setEnabled(true);
        p.show(1);
        QCOMPARE(p.name->text(), QString("Gate"));
        QCOMPARE(p.description->toPlainText(), QString("Front door"));
        QCOMPARE(p.tool.typeText(), shown);
        QVERIFY(!p.type->isEnabled());
        QCOMPARE(p.grid->shownRows(), rows);
        QCOMPARE(p.type->count(), 2);   // the list itself is untouched
    }

    // The handshake is matched without regard to case. Hardware gives 600; No and an unset
    // handshake both give 100.
    void messageTimeOutDefaultFollowsFlowControl_data()
    {
        QTest::addColumn<QString>("handshake");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("Hardware") << "Hardware"
                                  << "(Default: 600)";
        QTest::newRow("HARDWARE") << "HARDWARE"
                                  << "(Default: 600)";
        QTest::newRow("No") << "No"
                            << "(Default: 100)";
        QTest::newRow("not set") << ""
                                 << "(Default: 100)";
    }
    void messageTimeOutDefaultFollowsFlowControl()
    {
        QFETCH(QString, handshake);
        QFETCH(QString, placeholder);
        Pane p;
        // The handshake is the sixth field, hence grid row 3. The message time-out in row 4 is
        // left out, so that row has to show its default in grey.
        p.add({"Line", "*WinPort", "", "Com2", "", handshake});
        p.show(1);
        QCOMPARE(p.cell(4), placeholder);
        QVERIFY(p.grey(4));
        QCOMPARE(p.cell(1), QString("Com2"));
        QVERIFY(!p.grey(1));
    }

    // Before any serial channel has been shown, a new one shows the double default.
    void newSerialChannelBeforeAnyShownShowsBothDefaults()
    {
        Pane p;
        p.editor.selection().setSelectedCount(1);
        // Types count from 1 here, though the selector's entries count from 0: 1 is the serial
        // port, 2 the network.
        p.tool.typeChange(1);
        QCOMPARE(p.cell(4), QString("(Default: 100/600)"));
    }

    void pickingTheNetworkTypeStartsAtItsDefaults()
    {
        Pane p;
        p.add({"Line", "*WinPort", "", "Com2", "19200"});
        p.show(1);
        p.tool.typeChange(2);
        QCOMPARE(p.grid->shownRows(), 2);
        QCOMPARE(p.title(1), QString("Host (IP address)"));
        QCOMPARE(p.title(2), QString("Port (IP port number)"));
        QCOMPARE(p.cell(1), QString("(Default: No)"));
        QCOMPARE(p.cell(2), QString("(Default: 26486)"));
        // Fields 4 to 9 are the six attributes. Com2 and 19200 stood in 4 and 5, and would turn up
        // as host and port if the change of type did not empty them.
        for (int f = 4; f <= 9; ++f)
            QVERIFY(p.editor.pane()[f].isEmpty());
    }

    // A new channel: name and description from their fields, the type from the
    // rows shown, the values from the cells, checked and normalised.
    void applyingANewChannel()
    {
        Pane p;
        p.editor.selection().setSelectedCount(1);
        // Starts from an empty record, so that what is found in the pane afterwards comes from the
        // fields and cells filled below.
        p.editor.toolAccess().pane = PaneRecord();
        p.tool.typeChange(1);
        p.name->setText("  Line2 ");
        p.description->setPlainText("Spare line");
        setFieldText(p.grid->valueCell(1), "com3");
        setFieldText(p.grid->valueCell(2), " 09600 ");
        // The 0 stands for a channel that is not among the objects yet; the tests that edit a
        // stored one pass its number.
        QVERIFY(p.tool.ApplyPane(0));
        const PaneRecord &pane = p.editor.pane();
        QCOMPARE(pane[1], QString("Line2"));
        QCOMPARE(pane[2], QString("*WinPort"));
        QCOMPARE(pane[3], QString("Spare line"));
        QCOMPARE(pane[4], QString("Com3"));
        QCOMPARE(pane[5], QString("9600"));
        for (int f = 6; f <= 9; ++f)
            QCOMPARE(pane[f], QString());   // placeholders read back as not set
    }

    void refusedValueTakesTheFocusToItsRow()
    {
        Pane p;
        p.window.show();
        // Keyboard focus is given only in an active window, so without this wait the focus check
        // at the end could not succeed.
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        p.add({"Net", "*TCP/IP", "", "10.0.0.1", "80"});
        p.show(1);
        // One above the highest port allowed, 65535.
        setFieldText(p.grid->valueCell(2), "65536");
        MessageSeam::queueAnswer(MessageButton::Ok);
        QVERIFY(!p.tool.ApplyPane(1));
        QCOMPARE(MessageSeam::shown(),
                 QStringList{"The 'Port' must be a numerical value between 1 and 65535 (a IP port number)."});
        QCOMPARE(p.grid->activeRow(), 2);
        // The focus may settle on a widget inside the grid, so ancestry is tested, and it may
        // arrive after the call returns, so the check is repeated for up to two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(p.grid->isAncestorOf(QApplication::focusWidget()), 2000);
    }

    // Channels of different types: no rows, and each keeps its own type and values.
    void mixedTypesKeepTheirOwnValues()
    {
        Pane p;
        p.add({"Line", "*WinPort", "a", "Com2", "19200", "Hardware"});
        p.add({"Odd", "*Modem", "b", "x", "y"});
        p.editor.selection().setSelectedCount(2);
        // "..." marks a field in which the selected channels differ. It is set by hand, and
        // ShowObject is called directly, because show would load a single record over it.
        p.editor.toolAccess().pane[1] = "...";
        p.editor.toolAccess().pane[2] = "...";
        p.editor.toolAccess().pane[3] = "...";
        p.tool.ShowObject();
        QCOMPARE(p.tool.typeText(), QString("..."));
        QCOMPARE(p.grid->shownRows(), 0);
        // The framework starts each channel from the pane as edited.
        const PaneRecord edited = p.editor.pane();
        for (int i = 1; i <= 2; ++i) {
            // ApplyPane leaves the finished channel in the pane, so the second pass would
            // otherwise start from the first channel's values. For object 1, "..." must turn back
            // into Line and *WinPort, and the attributes into Com2, 19200 and Hardware.
            p.editor.toolAccess().pane = edited;
            QVERIFY(p.tool.ApplyPane(i));
            QCOMPARE(p.editor.pane(), p.editor.objects()[i]);
        }
    }

    // A type with no grid rows leaves no cells to collect from, so the type and x, y, z must
    // survive from the record while the edited name is taken over.
    void unknownTypeKeepsItsTypeAndAttributes()
    {
        Pane p;
        p.add({"Odd", "*Modem", "kept", "x", "y", "z"});
        p.show(1);
        p.name->setText("Odd2");
        QVERIFY(p.tool.ApplyPane(1));
        QCOMPARE(p.editor.pane()[1], QString("Odd2"));
        QCOMPARE(p.editor.pane()[2], QString("*Modem"));
        QCOMPARE(p.editor.pane()[4], QString("x"));
        QCOMPARE(p.editor.pane()[5], QString("y"));
        QCOMPARE(p.editor.pane()[6], QString("z"));
    }

    void setAsDefaultMovesTheMark()
    {
        Pane p;
        // Must come before add, which makes the row text at once: the "* " mark is decided at that
        // moment.
        settingValue(p.editor.toolAccess().settings, DriverSetting::DefaultChannel) = "A";
        p.add({"A", "*WinPort"});
        p.add({"B", "*TCP/IP"});
        QCOMPARE(p.rows(), (QStringList{"", "* A", "B"}));
        p.editor.selection().SelectRow(2);
        p.editor.selection().setSelectedCount(1);
        p.list->setCurrentRow(2);
        p.tool.setAsDefault();
        QCOMPARE(settingValue(p.editor.settings(), DriverSetting::DefaultChannel), QString("B"));
        QCOMPARE(p.rows(), (QStringList{"", "A", "* B"}));
        // The new default lives in memory and marks the document as changed; the file is left to a
        // later save.
        QVERIFY(p.editor.document().isModified());
        QVERIFY(!QFile::exists(p.tool.ConfigPath()));   // nothing written
    }

    void setAsDefaultNeedsExactlyOneChannel()
    {
        Pane p;
        settingValue(p.editor.toolAccess().settings, DriverSetting::DefaultChannel) = "A";
        p.add({"A", "*WinPort"});
        p.add({"B", "*TCP/IP"});
        p.editor.selection().SelectRow(1);
        p.editor.selection().SelectRow(2);
        p.editor.selection().setSelectedCount(2);
        // Answers the one box that reports the wrong number of channels. Setting, list and
        // document must then be as they were.
        MessageSeam::queueAnswer(MessageButton::Ok);
        p.tool.setAsDefault();
        QCOMPARE(MessageSeam::shown(), QStringList{"Exactly one Communication Channel must be selected."});
        QCOMPARE(settingValue(p.editor.settings(), DriverSetting::DefaultChannel), QString("A"));
        QVERIFY(!p.editor.document().isModified());
        QCOMPARE(p.rows(), (QStringList{"", "* A", "B"}));
    }

    // Enter from the New mode starts composing a channel: its type may be picked.
    void enterIntoAddModeEnablesTheTypeField()
    {
        Pane p;
        p.add({"A", "*WinPort"});
        p.list->setCurrentRow(1);
        p.editor.selection().SelectRow(1);
        p.editor.selection().ShowSelection();
        // Showing a stored channel locks its type. This is the starting point that the change
        // after enterStep is measured against.
        QVERIFY(!p.type->isEnabled());
        p.editor.editCycle().SetEditMode(EditMode::New);
        p.tool.enterStep();
        QCOMPARE(p.editor.editCycle().mode(), EditMode::Add);
        QVERIFY(p.type->isEnabled());
        // The unlocked type field lasts until the selection is shown again.
        p.editor.selection().ShowSelection();
        QVERIFY(!p.type->isEnabled());
    }
};

// The test class is defined in this source file, so the moc output has to be included below it for
// the Q_OBJECT parts to link.
QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
