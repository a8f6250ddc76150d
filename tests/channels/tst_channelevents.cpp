// The event hook, the object list's line texts and the binding of the tool's own
// controls.
#include "attributegrid/AttributeGrid.h"
#include "attributegrid/DescriptionArea.h"
#include "attributegrid/PaneFieldText.h"
#include "channels/ChannelTool.h"
#include "config/ChannelCatalogue.h"
#include "desktop/KeyCodes.h"
#include "framework/editing/ToolHooks.h"
#include "framework/window/ObjectEditor.h"
#include "model/ObjectList.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace {

// Calls a channel tool directly and checks its answers, the text of its object list lines, the
// default channel setting and the pane. Editor joins an ObjectEditor to a ChannelTool working on
// the same data, with a list of objects that all start as "*WinPort". A test changes this data
// through toolAccess(), sends an event or uses a control, and reads the outcome back from the
// editor. Where controls take part, they are handed over with setControls before InitTool is
// called; none of them is shown on screen.
struct Editor {
    ObjectEditor editor;
    // Has to stay below the editor: members are initialised in the order of their declaration, and
    // this one already calls editor.toolAccess().
    ChannelTool tool{editor.toolAccess()};
    Editor(const QStringList &names, const QString &defaultChannel)
    {
        editor.setTool(&tool);
        // The access object is local, but what is written through it reaches the editor's own
        // data; the tests rely on this when they read e.editor.settings() or e.editor.pane().
        ToolAccess access = editor.toolAccess();
        ChannelTool::fillDescriptor(access.descriptor);
        fillDriverSettingKeys(access.settings);
        access.catalogue = channelTypeCatalogue();
        settingValue(access.settings, DriverSetting::DefaultChannel) = defaultChannel;
        for (const QString &name : names) {
            // The count goes up before it is used as an index, so the first name lands in slot 1.
            // Object numbers in the tests therefore count from 1, and after three names the count
            // is 3.
            ObjectRecord &o = access.objects[++access.objects.count];
            o[ObjectRecord::Name] = name;
            o[ObjectRecord::Type] = "*WinPort";
        }
    }
    // The text is passed by value, so whatever the tool writes into it is lost. A test that looks
    // at the text afterwards has to call ToolEvent with a variable of its own.
    ToolEventResult event(ToolEventCode code, QString text = {}) { return tool.ToolEvent(code, text); }
};

}   // namespace

class TestChannelEvents : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::scriptMessages(); }

    void listTextMarksTheDefaultWhateverItsCase()
    {
        // "MAIN" must mark "Main" despite its case, but not "Main2": the whole name is compared
        // and not just its beginning.
        Editor e({"Main", "Spare", "Main2"}, "MAIN");
        QCOMPARE(e.tool.ObjectListText(1), QString("* Main"));
        QCOMPARE(e.tool.ObjectListText(2), QString("Spare"));
        QCOMPARE(e.tool.ObjectListText(3), QString("Main2"));
    }

    void deletingTheDefaultEmptiesIt_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("defaultAfter");
        // Object 2 is "Spare" while the setting says "spare", so the match ignores case here too.
        // In the other row the setting keeps its own spelling.
        QTest::newRow("the default") << 2 << "";
        QTest::newRow("another channel") << 1 << "spare";
    }
    void deletingTheDefaultEmptiesIt()
    {
        QFETCH(int, current);
        QFETCH(QString, defaultAfter);
        Editor e({"Main", "Spare"}, "spare");
        QCOMPARE(e.tool.objectEvent(ToolEventCode::Delete, current), ToolEventResult::Yes);
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::DefaultChannel), defaultAfter);
    }

    void renameCarriesTheDefault_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("defaultAfter");
        // The event's text carries the old name and the pane the new one. "a" matches the default
        // "A", so the default becomes "B"; renaming "C" leaves it at "A".
        QTest::newRow("default renamed, old name in lower case") << "a"
                                                                 << "B";
        QTest::newRow("other channel renamed") << "C"
                                               << "A";
    }
    void renameCarriesTheDefault()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, defaultAfter);
        Editor e({"A", "C"}, "A");
        // The new name must be in the pane before the event is sent, as only the old one travels
        // with it.
        e.editor.toolAccess().pane[ObjectRecord::Name] = "B";
        QCOMPARE(e.event(ToolEventCode::Rename, oldName), ToolEventResult::Yes);
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::DefaultChannel), defaultAfter);
    }

    void proposedNameIsFree_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("paneName");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("empty, Channel1 free") << QStringList{"Main"} << ""
                                              << "Channel1";
        // "channel1" blocks "Channel1" because names are compared without regard to case, so the
        // next number is proposed.
        QTest::newRow("empty, Channel1 taken") << QStringList{"channel1"} << ""
                                               << "Channel2";
        QTest::newRow("own name free") << QStringList{"Main"} << "Line7"
                                       << "Line7";
        // The number at the end is counted up until the name is free: Line7 and Line8 are taken,
        // which leaves Line9.
        QTest::newRow("own name taken") << QStringList{"Line7", "Line8"} << "Line7"
                                        << "Line9";
    }
    void proposedNameIsFree()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, paneName);
        QFETCH(QString, proposed);
        Editor e(names, QString());
        e.editor.toolAccess().pane[ObjectRecord::Name] = paneName;
        QCOMPARE(e.event(ToolEventCode::ProposeName), ToolEventResult::Yes);
        // The proposal comes back in the pane's name field, not in the event's result or text.
        QCOMPARE(e.editor.pane()[ObjectRecord::Name], proposed);
    }

    // PrintObject hands name, type, description and, through the grid, the attributes
    // of the object's type, labelled, to the print routine; an unknown type prints
    // no attributes.
    void printingAnObjectGivesItsLabelledLines_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("lines");
        // The type is found although it is in lower case. An attribute with an empty value still
        // gets its line, with nothing after the label.
        QTest::newRow("network") << "*tcp/ip"
                                 << QStringList{"Name|Gate", "Type|TCP/IP Network", "Description|Front door",
                                                "Host (IP address)|10.0.0.1", "Port (IP port number)|"};
        QTest::newRow("direct serial")
            << "*LocalPort"
            << QStringList{"Name|Gate", "Type|Serial port (Hardware directly)", "Description|Front door",
                           "Port|10.0.0.1", "Bit rate (bps)|"};
        QTest::newRow("unknown type")
            << "*Modem" << QStringList{"Name|Gate", "Type|", "Description|Front door"};
    }
    void printingAnObjectGivesItsLabelledLines()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, lines);
        TestSupport::Folders folders;
        Editor e({"Main", "Gate"}, "Main");
        AttributeGrid grid;
        // Only the grid is handed over: it supplies the labels of the attributes, and the other
        // controls are left out.
        ChannelControls c;
        c.attrSpread = &grid;
        e.tool.setControls(c);
        e.tool.InitTool();
        ObjectRecord &o = e.editor.toolAccess().objects[2];
        o[ObjectRecord::Type] = type;
        o[ObjectRecord::Description] = "Front door";
        o[4] = "10.0.0.1";
        // Both known types print two attributes, slots 4 and 5. Slot 6 lies past them, so "stale"
        // must not turn up in the output.
        o[6] = "stale";
        QStringList printed;
        // The routine only collects label and value, joined by "|", so that order and content can
        // be compared as one list.
        e.tool.setLabelledLine(
            [&](const QString &label, const QString &value) { printed << label + "|" + value; });
        QCOMPARE(e.tool.objectEvent(ToolEventCode::PrintObject, 2), ToolEventResult::Yes);
        QCOMPARE(printed, lines);
    }

    void foreignClipboardSectionsAreRefused()
    {
        Editor e({}, QString());
        QCOMPARE(e.event(ToolEventCode::ForeignSection, "CopyFile"), ToolEventResult::Yes);
    }

    void otherAndUnknownCodesLetTheFrameworkGoOn_data()
    {
        QTest::addColumn<int>("code");
        // Besides the codes in the middle there are 99, 0 and -3, to show that a number the tool
        // does not handle gets the same answer and has no side effects.
        for (int code : {2, 4, 5, 6, 8, 12, 13, 15, 16, 18, 19, 20, 99, 0, -3})
            QTest::addRow("code %d", code) << code;
    }
    void otherAndUnknownCodesLetTheFrameworkGoOn()
    {
        QFETCH(int, code);
        Editor e({"Main"}, "Main");
        // A copy taken before the event, since the editor's own list is what the tool could
        // change.
        const ObjectList before = e.editor.objects();
        QString text = "[Communication Device]\r\nName=Main\r\n";
        const QString textBefore = text;
        // Calls the tool itself and not the helper event(), which would pass a copy and hide a
        // change to the text.
        QCOMPARE(e.tool.ToolEvent(ToolEventCode(code), text), ToolEventResult::Yes);
        QCOMPARE(text, textBefore);   // Copied leaves the clipboard text alone
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::DefaultChannel), QString("Main"));
        QCOMPARE(e.editor.objects()[1], before[1]);
    }

    // BindControls ties the tool's own controls to its operations: a type picked
    // in the type field clears the grid's values for that type, the description
    // area under the grid follows the grid's active row, a value edited in the
    // grid is marked when it breaks its rule, and a click on the server box goes
    // into the settings at once.
    void bindingTiesTheToolsOwnControlsToIt()
    {
        TestSupport::Folders folders;
        Editor e({"Main"}, "Main");
        QComboBox types;
        AttributeGrid grid;
        DescriptionArea help;
        QCheckBox server;
        ChannelControls c;
        c.attrType = &types;
        c.attrSpread = &grid;
        c.attrHelp = &help;
        c.paraServer = &server;
        e.tool.setControls(c);
        e.tool.InitTool();

        // The signal is sent by hand with entry 1, as if the user had picked it; the grid must
        // then show the network type.
        emit types.activated(1);
        QCOMPARE(ChannelType(grid.shownType()), ChannelType::Network);
        // The catalogue's help texts break lines with CR LF, while toPlainText() gives a bare line
        // feed, so the expected text is converted first. The slot number serves both as the index
        // of the attribute and as the row in the grid.
        const auto helpOf = [&e](int slot) {
            QString text = typeDef(e.editor.catalogue(), ChannelType::Network).attr.at(size_t(slot)).helpText;
            return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        };
        QVERIFY(help.toPlainText().startsWith(helpOf(NetworkSlot::Host)));
        grid.SpreadFocusRow(NetworkSlot::Port);
        QVERIFY(help.toPlainText().startsWith(helpOf(NetworkSlot::Port)));
        QVERIFY(help.toPlainText().endsWith(QStringLiteral("From 1 to 65535.")));

        // 70000 is above the limit of 65535. The text is set directly, without a key, so the test
        // sends the signal for an edited value itself.
        setFieldText(grid.valueCell(NetworkSlot::Port), QStringLiteral("70000"));
        emit grid.valueEdited(NetworkSlot::Port);
        const QString rule = grid.valueProblem(NetworkSlot::Port);
        QVERIFY(rule.startsWith(QStringLiteral("The 'Port' must be")));
        // The broken rule comes first in the description area, with the usual help on the line
        // below it.
        QVERIFY(help.toPlainText().startsWith(rule + QLatin1Char('\n') + helpOf(NetworkSlot::Port)));
        // The mark belongs to one row only: the host stays without a problem.
        QCOMPARE(grid.valueProblem(NetworkSlot::Host), QString());

        // Each click is checked in the settings at once, with no step to save in between. The
        // first gives "Yes", so the box starts out unticked.
        server.click();
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::Server), QString("Yes"));
        server.click();
        QCOMPARE(settingValue(e.editor.settings(), DriverSetting::Server), QString("No"));
    }
};

QTEST_MAIN(TestChannelEvents)
#include "tst_channelevents.moc"
