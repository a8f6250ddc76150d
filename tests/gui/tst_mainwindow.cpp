// The real main window with the channel layer, started on a temporary Win: folder:
// its controls and menus, the document states, the keyboard rules, the save
// question at close and the start of the routing tool.
#include "GuiEditor.h"
#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "core/FileHandle.h"
#include "core/SettingsFiles.h"
#include "desktop/ApplicationRegistration.h"
#include "desktop/KeyCodes.h"
#include "desktop/Twips.h"
#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"
#include "framework/editing/FrameworkControls.h"
#include "framework/help/HelpDate.h"
#include "model/ObjectRecord.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Drives the editor's main window from outside, by clicks, key presses and direct calls, and
// checks what the window, the settings files and the started tool show afterwards. Apart from the
// day number arithmetic, each test builds its own Editor, so no window state passes from one test
// to the next. What a test needs on disk, such as a lock or a settings entry, is put in place
// before start(), because start() opens the document and reads the settings. The message seam is
// shared by all tests: answers are queued before the step that asks, and the boxes shown are read
// back from it afterwards.
const QString Title = Gui::Title;

// The editor with the recording stand-in of the routing tool.
struct Editor : Gui::Editor {
    using Gui::Editor::Editor;
    // Puts the recording stand-in at Prod:\System\Rovantel.Exe; returns the file
    // it will record its arguments in.
    QString installRoutingStandIn() const { return installStandIn("System/Rovantel.Exe"); }
};

// Tells whether a command can be used, for menu items and widgets alike. An action is not a
// widget, so it has to be tried first: the widget cast would give null for it. The argument must
// be one of the two kinds and not null, since the second cast is used unchecked. A QMenu counts as
// a widget here.
bool usable(const QObject *control)
{
    if (auto *action = qobject_cast<const QAction *>(control))
        return action->isEnabled();
    return qobject_cast<const QWidget *>(control)->isEnabled();
}

}   // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once for each row, with
// init() and cleanup() around every run.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so that message boxes are answered from the queue instead
    // of waiting for a user.
    void initTestCase() { TestSupport::scriptMessages(); }
    // Forgets the boxes recorded by the run before, so that shown() holds just those of the
    // current one.
    void init() { MessageSeam::clear(); }
    // An answer left in the queue means that a box the test counted on did not appear. Checking it
    // here makes each test fail on that without a check of its own.
    void cleanup() { QCOMPARE(MessageSeam::pendingAnswers(), 0); }

    // The accessible name is the caption without its mnemonic mark: "Set as defa&ult" is announced
    // as "Set as default". A row with an empty caption leaves the caption unchecked, while its
    // empty tip is still compared and so demands that the control has none.
    void controlsCarryTheirNamesCaptionsAndTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("LabelObjList") << "LabelObjList"
                                      << "Object&s:"
                                      << ""
                                      << "Objects:";
        QTest::newRow("LabelAttr") << "LabelAttr"
                                   << "&Name:"
                                   << "The name of the communication channel."
                                   << "Name:";
        QTest::newRow("LabelAttrType") << "LabelAttrType"
                                       << "T&ype:"
                                       << "The type of the communication channel."
                                       << "Type:";
        QTest::newRow("Label1") << "Label1"
                                << "&Description:"
                                << "The description of the communication channel (for the project designer)."
                                << "Description:";
        QTest::newRow("ButtonUndo") << "ButtonUndo"
                                    << "Undo"
                                    << "Undo changes (Esc)"
                                    << "Undo";
        QTest::newRow("ButtonSetAsDefault")
            << "ButtonSetAsDefault"
            << "Set as defa&ult"
            << "Sets the selected channel as the 'Default communication channel' (Alt+U)"
            << "Set as default";
        QTest::newRow("ButtonRoutingTool") << "ButtonRoutingTool"
                                           << "&Routing Tool..."
                                           << "Starts the Communcation Routing Tool (Alt+R)"
                                           << "Routing Tool...";
        QTest::newRow("CtrlParaServer") << "CtrlParaServer"
                                        << "Act as ser&ver"
                                        << "Selects if this computer allows other computers to use the "
                                           "communications channels of this computer (Alt+V)"
                                        << "Act as server";
        // Controls without a caption of their own are named by their label.
        QTest::newRow("CtrlObjList") << "CtrlObjList"
                                     << ""
                                     << ""
                                     << "Objects:";
        QTest::newRow("CtrlAttrName") << "CtrlAttrName"
                                      << ""
                                      << ""
                                      << "Name:";
        QTest::newRow("CtrlAttrType") << "CtrlAttrType"
                                      << ""
                                      << ""
                                      << "Type:";
        QTest::newRow("CtrlAttrDescription") << "CtrlAttrDescription"
                                             << ""
                                             << ""
                                             << "Description:";
    }
    void controlsCarryTheirNamesCaptionsAndTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QString, accessibleName);
        // The editor is built but not started: names, captions and tips must be there from
        // construction on, without a document.
        Editor editor;
        auto *control = editor->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        // The caption is read as a property because labels, buttons and check boxes have no common
        // base class with a text() method. The input controls are left out, as their text would be
        // content and not a caption.
        if (!caption.isEmpty())
            QCOMPARE(control->property("text").toString(), caption);
        QCOMPARE(control->toolTip(), toolTip);
        QCOMPARE(control->accessibleName(), accessibleName);
    }

    // Every box carries the program's title, also one shown while the window is
    // still loading, before it has a caption of its own.
    void aBoxBeforeTheWindowCarriesTheTitle()
    {
        shutDownApplication();   // as a fresh program: no title registered yet
        QCoreApplication::setApplicationName(QStringLiteral("gui_tst_mainwindow"));
        // The braces matter: with round brackets this would declare a function named editor and
        // not create an object.
        Editor editor{QString()};
        QByteArray text = "[VEZuzi]\r\nAutoCheck=4\r\n";
        // Writes the devices C1 to C101, and the box must quote that very number. If the loop
        // bound changes, the expected text below has to change with it.
        for (int n = 1; n <= 101; ++n)
            text += "[Device]\r\nName=C" + QByteArray::number(n) + "\r\nType=*WinPort\r\n";
        QVERIFY(TestSupport::writeFile(editor.configFile(), text));
        // Queued ahead of start(), because the box comes up inside that call and needs its answer
        // there.
        TestSupport::queueAnswers({"Ok"});
        editor.start();
        // show() has not been called, so the box did appear before the window, which is the case
        // this test is about.
        QVERIFY(!editor->isVisible());
        QCOMPARE(MessageSeam::shown().size(), 1);
        QVERIFY(MessageSeam::shown().first().contains(" holds 101 channels"));
        QCOMPARE(MessageSeam::captions(), QStringList{Title});
    }

    void controlsStandAtTheirDesignRectangles()
    {
        // The rectangles are given as left, top, width and height in twips, and geometry() is
        // relative to the parent widget. The list ends at 1455 and the pane begins at 1485, which
        // leaves a gap of 30 twips; both end at 405 + 3795 = 4200.
        Editor editor;
        QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->geometry(),
                 twipsToPixels(0, 405, 1455, 3795));
        QCOMPARE(editor->control<QWidget>("CtrlAttrPane")->geometry(), twipsToPixels(1485, 405, 3840, 3795));
        QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrHelp")->geometry(),
                 twipsToPixels(75, 2940, 3630, 720));
        QCOMPARE(editor->control<QPlainTextEdit>("CtrlAttrDescription")->geometry(),
                 twipsToPixels(1215, 765, 2500, 675));
        QCOMPARE(editor->control<QPushButton>("ButtonRoutingTool")->geometry(),
                 twipsToPixels(2745, 45, 1260, 330));
        // The central widget gets its final size when the window is laid out for display, so its
        // size is compared after the window is exposed.
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QCOMPARE(editor->centralWidget()->size(), MainWindow::designClientSize());
        // The list hides its label.
        QVERIFY(editor->control<ObjectListBox>("CtrlObjList")
                    ->geometry()
                    .contains(editor->control<QLabel>("LabelObjList")->geometry()));
    }

    void menusHoldTheirItemsInOrder()
    {
        Editor editor;
        // Collects the object names in menu order. In the menu bar the entries are the actions
        // that open the menus, and these must carry the same object name as their menu: "MenuFile"
        // names both the action found here and the QMenu looked up below.
        const auto names = [](QWidget *owner) {
            QStringList result;
            for (QAction *a : owner->actions())
                result << a->objectName();
            return result;
        };
        // The status line is itself an action in the menu bar, standing after the last menu.
        QCOMPARE(names(editor->menuBar()),
                 (QStringList{"MenuFile", "MenuEdit", "MenuTools", "MenuHelp", "CtrlStatusLine"}));
        QCOMPARE(names(editor->control<QMenu>("MenuFile")),
                 (QStringList{"MenuSave", "MenuReadOnly", "MenuFileBar1", "MenuPrint", "MenuFileBar2",
                              "MenuExit"}));
        QCOMPARE(names(editor->control<QMenu>("MenuEdit")),
                 (QStringList{"MenuUndo", "MenuRedo", "MenuEditBar1", "MenuCut", "MenuCopy", "MenuPaste",
                              "MenuPasteSpecial", "MenuDelete", "MenuDuplicate", "MenuEditBar2",
                              "MenuSelectAll", "MenuSelectPrevious", "MenuSelectNext", "MenuEditBar3",
                              "MenuFind", "MenuFindNext", "MenuRename"}));
        QCOMPARE(names(editor->control<QMenu>("MenuTools")),
                 (QStringList{"MenuOptions", "MenuToolsBar2", "MenuLogCommunication", "MenuViewLog"}));
        QCOMPARE(names(editor->control<QMenu>("MenuHelp")),
                 (QStringList{"MenuHelpCmd", "MenuHelpBar1", "MenuAbout", "MenuRevisions"}));
        // One bar from each of the four menus is checked to be a real separator, as the names
        // alone would also fit an ordinary item.
        for (QAction *bar :
             {editor->control<QAction>("MenuFileBar1"), editor->control<QAction>("MenuEditBar3"),
              editor->control<QAction>("MenuToolsBar2"), editor->control<QAction>("MenuHelpBar1")})
            QVERIFY(bar->isSeparator());
        QCOMPARE(editor->control<QMenu>("MenuFile")->title(), QString("Pr&oject"));
        QCOMPARE(editor->control<QMenu>("MenuEdit")->title(), QString("&Edit"));
        QCOMPARE(editor->control<QMenu>("MenuTools")->title(), QString("&Tools"));
        QCOMPARE(editor->control<QMenu>("MenuHelp")->title(), QString("&Help"));
    }

    void menuItemsCarryCaptionsAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // Each row holds the object name, the caption with its mnemonic mark and the shortcut. An
        // empty shortcut is compared too, so giving such an item a key makes its row fail.
        const QList<QStringList> rows{{"MenuSave", "&Save...", "Ctrl+S"},
                                      {"MenuReadOnly", "&Read Only", "Ctrl+Q"},
                                      {"MenuPrint", "&Print...", "Ctrl+P"},
                                      {"MenuExit", "E&xit", ""},
                                      {"MenuUndo", "&Undo", "Ctrl+Z"},
                                      {"MenuCut", "Cu&t", "Ctrl+X"},
                                      {"MenuCopy", "&Copy", "Ctrl+C"},
                                      {"MenuPaste", "&Paste", "Ctrl+V"},
                                      {"MenuPasteSpecial", "Paste &Special...", ""},
                                      {"MenuDelete", "&Delete", "Del"},
                                      {"MenuDuplicate", "Dup&licate", "Ctrl+L"},
                                      {"MenuSelectAll", "Select &All", "Ctrl+A"},
                                      {"MenuSelectPrevious", "Select Pre&vious", "F7"},
                                      {"MenuSelectNext", "Select Ne&xt", "F8"},
                                      {"MenuFind", "&Find", "Ctrl+F"},
                                      {"MenuFindNext", "Find &Next", "F3"},
                                      {"MenuRename", "&Rename", "Ctrl+R"},
                                      {"MenuOptions", "VEZezi &Options...", ""},
                                      {"MenuLogCommunication", "&Log Communication...", "Ctrl+T"},
                                      {"MenuViewLog", "&View Communication Log...", ""},
                                      {"MenuHelpCmd", "&Help...", "F1"},
                                      {"MenuAbout", "&About...", ""},
                                      {"MenuRevisions", "&Revisions...", ""}};
        for (const QStringList &row : rows)
            QTest::newRow(qPrintable(row.at(0))) << row.at(0) << row.at(1) << row.at(2);
    }
    void menuItemsCarryCaptionsAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        Editor editor;
        QAction *item = nullptr;
        // An action that opens a menu may share its name with that menu, so such actions are
        // passed over and just a plain command can match. With no match item stays null and the
        // check below reports the name.
        for (QAction *a : editor->findChildren<QAction *>(name))
            if (!a->menu())
                item = a;
        QVERIFY2(item, qPrintable(name));
        QCOMPARE(item->text(), caption);
        // The portable form spells the keys the same way on each platform and in each language, so
        // the table needs no variants.
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
    }

    // Alt+S comes from the mnemonic in the label's caption "Object&s:". The label lies behind the
    // list, so this shows that the key works although the label cannot be seen.
    void altSMovesTheFocusIntoTheHiddenLabelsList()
    {
        Editor editor;
        editor.start();
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
        // The focus is first put elsewhere, otherwise the list might hold it already and the key
        // would prove nothing.
        editor->control<QLineEdit>("CtrlAttrName")->setFocus();
        // Focus changes arrive through the event loop, hence the retrying comparison. The cast
        // gives both sides the same type, which QCOMPARE needs.
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(editor->control<QLineEdit>("CtrlAttrName")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(editor->control<ObjectListBox>("CtrlObjList")));
    }

    // The window hands the framework every control it drives, before the tool
    // starts, and its two enable lists in their order: the tool's own controls
    // that change the document stand in the list of those a read-only document
    // disables.
    void theWindowHandsTheFrameworkItsControls()
    {
        // start() is left out on purpose of the test: the controls must be handed over by the time
        // the window is built.
        Editor editor;
        const FrameworkControls &c = editor->editor().controls();
        // A control that was not handed over appears as "(none)", so that the comparison fails
        // with a readable list instead of a crash on null.
        const auto names = [](const QList<QObject *> &controls) {
            QStringList list;
            for (const QObject *control : controls)
                list << (control ? control->objectName() : QStringLiteral("(none)"));
            return list;
        };
        // Turns the guarded pointers into plain ones for names(). A control deleted in the
        // meantime gives null and so also shows up as "(none)".
        const auto listed = [](const QList<QPointer<QObject>> &controls) {
            QList<QObject *> list;
            for (const QPointer<QObject> &control : controls)
                list << control.data();
            return list;
        };
        QCOMPARE(names({c.mainWindow.data(), c.objList.data(), c.buttonEnter.data(), c.buttonUndo.data(),
                        c.statusLine.data(), c.attrName.data(), c.attrSpread.data(), c.menuDelete.data(),
                        c.menuPrint.data(), c.menuReadOnly.data(), c.menuUndo.data(), c.menuRedo.data()}),
                 (QStringList{"FormMain", "CtrlObjList", "ButtonEnter", "ButtonUndo", "CtrlStatusLine",
                              "CtrlAttrName", "CtrlAttrSpread", "MenuDelete", "MenuPrint", "MenuReadOnly",
                              "MenuUndo", "MenuRedo"}));
        // The name alone would also fit another window called FormMain, so the pointer itself is
        // compared.
        QCOMPARE(c.mainWindow.data(), editor.window.get());
        // Both lists are compared with their order and length, so a control added to either one in
        // the window has to be added here at the same place.
        QCOMPARE(names(listed(c.documentList)), (QStringList{"MenuEdit", "MenuTools"}));
        QCOMPARE(names(listed(c.writeList)),
                 (QStringList{"MenuDelete", "MenuCut", "MenuDuplicate", "MenuPaste", "MenuPasteSpecial",
                              "MenuRename", "MenuSave", "CtrlParaServer", "ButtonSetAsDefault",
                              "MenuLogCommunication"}));
    }

    // "locked" means that the settings file is already held open by the test, so the document
    // opens read-only. "blank" starts with a document name of one space, which leaves the window
    // without a document. The two flags are separate because the read-only state has a document
    // that cannot be written.
    void documentStatesSetCaptionAndEnabledCommands_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("documentOpen");
        QTest::addColumn<bool>("writable");
        QTest::newRow("editable") << "editable" << Title << true << true;
        QTest::newRow("read-only") << "locked"
                                   << "(" + Title + ")" << true << false;
        QTest::newRow("no document") << "blank" << Title + " - (untitled)" << false << false;
    }
    void documentStatesSetCaptionAndEnabledCommands()
    {
        QFETCH(QString, state);
        QFETCH(QString, caption);
        QFETCH(bool, documentOpen);
        QFETCH(bool, writable);
        Editor editor;
        // Declared outside the condition so that the result of the lock lives until the end of the
        // test and not just to the end of the if. The lock is taken before start(), as the
        // document is opened there.
        FileOpenResult held;
        if (state == "locked")
            held = TAVfileOpenReadLock(editor.configFile());
        editor.start(state == "blank" ? QStringLiteral("/D=\" \"") : QString());

        // "[*]" is Qt's placeholder for the mark of a modified document, and windowTitle() returns
        // it unreplaced. It is expected in the writable state alone, since the other two cannot
        // take changes.
        QCOMPARE(editor->windowTitle(), writable ? caption + "[*]" : caption);
        // The tick follows writable, so it is also expected with no document, when the item itself
        // is disabled.
        QCOMPARE(editor->control<QAction>("MenuReadOnly")->isChecked(), !writable);
        // These depend on a document being open, whether or not it can be written: in the
        // read-only state the Edit and Tools menus still open.
        for (QObject *control :
             QList<QObject *>{editor->control<QMenu>("MenuEdit"), editor->control<QMenu>("MenuTools"),
                              editor->control<QAction>("MenuReadOnly"),
                              editor->control<QAction>("MenuPrint")})
            QVERIFY2(usable(control) == documentOpen, qPrintable(control->objectName()));
        // These change the document, so they are usable in the editable state alone. In the
        // read-only state their menus open but these items are disabled inside them.
        for (QObject *control :
             QList<QObject *>{editor->control<QAction>("MenuDelete"), editor->control<QAction>("MenuCut"),
                              editor->control<QAction>("MenuDuplicate"),
                              editor->control<QAction>("MenuPaste"),
                              editor->control<QAction>("MenuPasteSpecial"),
                              editor->control<QAction>("MenuRename"), editor->control<QAction>("MenuSave"),
                              editor->control<QCheckBox>("CtrlParaServer"),
                              editor->control<QPushButton>("ButtonSetAsDefault"),
                              editor->control<QAction>("MenuLogCommunication"),
                              editor->control<QPushButton>("ButtonEnter")})
            QVERIFY2(usable(control) == writable, qPrintable(control->objectName()));
        // No edit runs: Undo waits; the status line shows only with a document;
        // exit, help and the routing tool stay usable in every state.
        QVERIFY(!editor->control<QPushButton>("ButtonUndo")->isEnabled());
        QVERIFY(!editor->control<QAction>("MenuUndo")->isEnabled());
        // For an action it is the visibility that changes here, not the enabled state.
        QCOMPARE(editor->control<QAction>("CtrlStatusLine")->isVisible(), documentOpen);
        for (QObject *control :
             QList<QObject *>{editor->control<QAction>("MenuExit"), editor->control<QMenu>("MenuHelp"),
                              editor->control<QPushButton>("ButtonRoutingTool")})
            QVERIFY(usable(control));
        // The list begins with an empty row, which stays without a document. With one, the three
        // channels follow it: 1 + 3 = 4.
        QCOMPARE(editor->control<ObjectListBox>("CtrlObjList")->count(), documentOpen ? 4 : 1);
        // Without a document the path holds MixedValue and not an empty string, so code that tests
        // for an open document has to compare with that value.
        QCOMPARE(editor->editor().document().path() == MixedValue, !documentOpen);
    }

    void listShowsTheChannelsWithTheDefaultMarked()
    {
        Editor editor;
        editor.start();
        QStringList rows;
        for (int i = 0; i < editor->control<ObjectListBox>("CtrlObjList")->count(); ++i)
            rows << editor->control<ObjectListBox>("CtrlObjList")->item(i)->text();
        // Row 0 is the empty one, so the channels start at row 1, and "* " in front of the name
        // marks the default. Other tests use these positions: row 3, for example, is TCP/IP. The
        // rows are not in alphabetical order.
        QCOMPARE(rows, (QStringList{"", "* Plant Room", "Modem Line", "TCP/IP"}));
    }

    void twoSelectedChannelsShowTheirDifferencesMixed()
    {
        Editor editor;
        editor.start();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QListWidget *list = editor->control<ObjectListBox>("CtrlObjList");
        // Item rectangles are in the coordinates of the viewport, so the clicks go to the viewport
        // and not to the list itself. The first click selects row 1, and the second, with Ctrl,
        // adds row 2.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(2)).center());
        QCOMPARE(editor->editor().selection().selectedCount(), 2);
        const PaneRecord &pane = editor->editor().pane();
        // An attribute in which the selected channels differ is held as MixedValue in the pane,
        // while one they share keeps its value.
        QCOMPARE(pane[ObjectRecord::Name], MixedValue);
        QCOMPARE(pane[ObjectRecord::Description], MixedValue);
        // Both are serial ports: the type is shared.
        QCOMPARE(pane[ObjectRecord::Type], QString("*WinPort"));
    }

    // The state says how the editor is started, as in the test of the document states. Keys and
    // modifiers are kept as int and cast back to the Qt types before the press. The last two rows
    // show that the modifiers must match exactly: Insert with both Ctrl and Shift, or with
    // neither, runs no command.
    void theClassicClipboardKeysActLikeTheMenuItems_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("command");   // the menu item the key acts like; empty: none
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Shift+Delete cuts") << "editable" << int(Qt::Key_Delete) << shift << "MenuCut";
        QTest::newRow("Shift+Insert pastes") << "editable" << int(Qt::Key_Insert) << shift << "MenuPaste";
        QTest::newRow("Ctrl+Insert copies") << "editable" << int(Qt::Key_Insert) << ctrl << "MenuCopy";
        QTest::newRow("read-only: no cut") << "locked" << int(Qt::Key_Delete) << shift << "";
        QTest::newRow("read-only: no paste") << "locked" << int(Qt::Key_Insert) << shift << "";
        QTest::newRow("read-only: copy") << "locked" << int(Qt::Key_Insert) << ctrl << "MenuCopy";
        QTest::newRow("no document: no copy") << "blank" << int(Qt::Key_Insert) << ctrl << "";
        QTest::newRow("Ctrl+Shift+Insert passes")
            << "editable" << int(Qt::Key_Insert) << (ctrl | shift) << "";
        QTest::newRow("plain Insert passes")
            << "editable" << int(Qt::Key_Insert) << int(Qt::NoModifier) << "";
    }
    void theClassicClipboardKeysActLikeTheMenuItems()
    {
        QFETCH(QString, state);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, command);
        Editor editor;
        FileOpenResult held;
        if (state == "locked")
            held = TAVfileOpenReadLock(editor.configFile());
        QVERIFY(editor.startShown(state == "blank" ? QStringLiteral("/D=\" \"") : QString()));
        // A channel to cut or copy and one to paste, so that the commands act
        // without a question.
        auto *list = editor->control<ObjectListBox>("CtrlObjList");
        // Without a document the list has just its empty row, so there is no channel to select.
        if (list->count() > 1) {
            editor.access().selection.SelectRow(1);
            editor.access().selection.ShowSelection();
        }
        list->setFocus();
        // Set before the press, so that a paste finds one complete channel instead of whatever the
        // clipboard held.
        QGuiApplication::clipboard()->setText(QStringLiteral("[Communication Device]\nName=Spare\n"));
        QSignalSpy cut(editor->control<QAction>("MenuCut"), &QAction::triggered);
        QSignalSpy paste(editor->control<QAction>("MenuPaste"), &QAction::triggered);
        QSignalSpy copy(editor->control<QAction>("MenuCopy"), &QAction::triggered);

        editor.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // All three commands are counted for each key, so a key that runs the wrong command fails
        // as well as one that runs none.
        QCOMPARE(cut.count(), command == "MenuCut" ? 1 : 0);
        QCOMPARE(paste.count(), command == "MenuPaste" ? 1 : 0);
        QCOMPARE(copy.count(), command == "MenuCopy" ? 1 : 0);
    }

    // The key code is passed by reference, and a handler that has dealt with the key sets it to 0.
    // Shift+F10 must come back as 0, F10 without Shift unchanged. The handler is called directly,
    // so neither focus nor a visible window is needed.
    void shiftF10IsNotPassedOn()
    {
        Editor editor;
        editor.start();
        int keyCode = KeyCode::F10;
        editor->MainKeyDown(keyCode, ShiftKey::Shift);
        QCOMPARE(keyCode, 0);
        keyCode = KeyCode::F10;
        editor->MainKeyDown(keyCode, {});
        QCOMPARE(keyCode, int(KeyCode::F10));
    }

    // F10 without Shift must not open the menu. Without a document the Edit menu is disabled, so
    // F11 must not open it either.
    void listKeysOpenTheEditMenuBelowTheListsMiddle_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<bool>("shown");
        QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier) << true << true;
        QTest::newRow("Application key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true << true;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true << true;
        QTest::newRow("F10 alone") << int(Qt::Key_F10) << int(Qt::NoModifier) << true << false;
        QTest::newRow("F11 without document") << int(Qt::Key_F11) << int(Qt::NoModifier) << false << false;
    }
    void listKeysOpenTheEditMenuBelowTheListsMiddle()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, withDocument);
        QFETCH(bool, shown);
        Editor editor;
        editor.start(withDocument ? QString() : QStringLiteral("/D=\" \""));
        // At the screen's top, so that the pop-up has room below the list.
        editor->move(0, 0);
        // The window has to be active before the list can take the focus and the key.
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
        editor->control<ObjectListBox>("CtrlObjList")->setFocus();
        QTest::keyClick(editor->control<ObjectListBox>("CtrlObjList"), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QListWidget *list = editor->control<ObjectListBox>("CtrlObjList");
        if (shown) {
            QTRY_VERIFY(editor->control<QMenu>("MenuEdit")->isVisible());
            // The expected corner lies half the list's width from its left edge and 100 twips
            // below its top edge. The list's position is relative to its parent, so it is the
            // parent that maps the point to the screen. Qt moves a pop-up that does not fit on the
            // screen, and then this comparison would fail.
            const QPoint corner = list->parentWidget()->mapToGlobal(
                QPoint(list->x() + list->width() / 2, list->y() + twipsToPixels(100)));
            QCOMPARE(editor->control<QMenu>("MenuEdit")->pos(), corner);
            // An open pop-up keeps hold of mouse and keyboard, so it is closed before the test
            // ends.
            editor->control<QMenu>("MenuEdit")->close();
        } else {
            // There is nothing to wait for when the menu should stay closed, so pending events are
            // handled once to let a wrongly opened one appear.
            QCoreApplication::processEvents();
            QVERIFY(!editor->control<QMenu>("MenuEdit")->isVisible());
        }
    }

    void rightClickOnTheListOpensTheEditMenu()
    {
        Editor editor;
        editor.start();
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
        QListWidget *list = editor->control<ObjectListBox>("CtrlObjList");
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          list->visualItemRect(list->item(3)).center());
        QTRY_VERIFY(editor->control<QMenu>("MenuEdit")->isVisible());
        editor->control<QMenu>("MenuEdit")->close();
        // The right click must also select the row under the pointer, so that the menu's commands
        // act on that channel: row 3 is TCP/IP, and the pane shows its name.
        QCOMPARE(editor->editor().pane()[ObjectRecord::Name], QString("TCP/IP"));
    }

    // With no edit running the Undo button is disabled, and Escape must not click it. The button
    // is then enabled by hand, without a real edit, so that just the link between key and button
    // is tested.
    void escapePressesUndoOnlyWhileEnabled()
    {
        Editor editor;
        editor.start();
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
        QSignalSpy undo(editor->control<QPushButton>("ButtonUndo"), &QPushButton::clicked);
        editor->control<QPlainTextEdit>("CtrlAttrDescription")->setFocus();
        QTest::keyClick(editor->control<QPlainTextEdit>("CtrlAttrDescription"), Qt::Key_Escape);
        QCOMPARE(undo.count(), 0);
        editor->control<QPushButton>("ButtonUndo")->setEnabled(true);
        QTest::keyClick(editor->control<QPlainTextEdit>("CtrlAttrDescription"), Qt::Key_Escape);
        QCOMPARE(undo.count(), 1);
    }

    void enterInAPaneFieldPressesTheEnterButton()
    {
        Editor editor;
        editor.start();
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
        QSignalSpy enter(editor->control<QPushButton>("ButtonEnter"), &QPushButton::clicked);
        // One field of each kind is tried: a single-line one and a multi-line one, which by itself
        // would take the Return key as a line break.
        for (QWidget *field : QList<QWidget *>{editor->control<QLineEdit>("CtrlAttrName"),
                                               editor->control<QPlainTextEdit>("CtrlAttrDescription")}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
        }
        // One click for each of the two fields. The description must also hold no line break
        // afterwards, which shows that the key went to the button instead of the text.
        QCOMPARE(enter.count(), 2);
        QVERIFY(!editor->control<QPlainTextEdit>("CtrlAttrDescription")->toPlainText().contains('\n'));
    }

    // Yes writes and closes, No closes without writing, and Cancel does neither.
    void closeAsksToSaveWhenModified_data()
    {
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("Yes") << MessageButton::Yes << true << true;
        QTest::newRow("No") << MessageButton::No << true << false;
        QTest::newRow("Cancel") << MessageButton::Cancel << false << false;
    }
    void closeAsksToSaveWhenModified()
    {
        QFETCH(MessageButton, answer);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        Editor editor;
        editor.start();
        editor->show();
        // The channel is changed directly, past the pane, and the document is marked as modified
        // by hand. Both are needed: the mark brings up the question, and the changed text shows
        // whether the file was written.
        editor.access().objects[2][ObjectRecord::Description] = QStringLiteral("Changed line");
        editor.access().document.setModified(true);

        // close() asks before it returns, so the answer has to be waiting already.
        MessageSeam::queueAnswer(answer);
        editor->close();
        QCOMPARE(MessageSeam::shown(), QStringList{"Do you wish to save the current configuration ?"});
        QCOMPARE(editor->lifecycle().ended(), closes);
        QCOMPARE(editor->isVisible(), !closes);
        // After No the document counts as unmodified too, although nothing was written. Just
        // Cancel keeps the mark.
        QCOMPARE(editor->editor().document().isModified(), !closes);
        QCOMPARE(TestSupport::readFile(editor.configFile()).contains("Changed line"), written);
        // After Cancel the document is still modified, so a second close has to ask again. The
        // answer No ends the window this time, and had the question not come, the unused answer
        // would fail cleanup().
        if (!closes) {
            // The next close asks again.
            MessageSeam::queueAnswer(MessageButton::No);
            editor->close();
            QVERIFY(editor->lifecycle().ended());
        }
    }

    void closeWithoutChangesAsksNothingAndRecordsTheHelpDate()
    {
        Editor editor;
        editor.start();
        editor->show();
        // Taken before the exit, so the recorded date can be later than now + 50 by the time the
        // exit takes, but not earlier.
        const double now = HelpDate::dayNumber(QDateTime::currentDateTime());
        editor->control<QAction>("MenuExit")->trigger();
        QVERIFY(MessageSeam::shown().isEmpty());
        QVERIFY(editor->lifecycle().ended());
        const double helpDate = TAVintpGetProfileString("TAVsys.Ini", Title, "HelpDate", "").toDouble();
        // Leaving the program sets the help date 50 days ahead. The tolerance of 0.01 day is 14.4
        // minutes, far more than a slow run needs.
        QVERIFY2(helpDate > now + 49.99 && helpDate < now + 50.01, qPrintable(QString::number(helpDate)));
    }

    // The whole part counts days from 30 December 1899 and the fraction is the time of day: noon
    // on the next day is 1 + 12/24 = 1.5, and six in the morning adds 6/24 = 0.25.
    void dayNumbersCountFromTheLastDaysOf1899_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<double>("dayNumber");
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("noon next day") << QDateTime(QDate(1899, 12, 31), QTime(12, 0)) << 1.5;
        QTest::newRow("2024 morning") << QDateTime(QDate(2024, 1, 1), QTime(6, 0)) << 45292.25;
    }
    void dayNumbersCountFromTheLastDaysOf1899()
    {
        QFETCH(QDateTime, time);
        QFETCH(double, dayNumber);
        QCOMPARE(HelpDate::dayNumber(time), dayNumber);
    }

    // A missing entry and "0" both count as due, and so does a date that has passed. A date still
    // to come holds the help back, as the one written at exit does for its 50 days.
    void helpIsDueUntilItsDateHasCome_data()
    {
        QTest::addColumn<QString>("helpDate");
        QTest::addColumn<bool>("due");
        QTest::newRow("never shown") << "" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("in the future")
            << HelpDate::dayNumberText(QDateTime::currentDateTime().addDays(3)) << false;
        QTest::newRow("passed") << HelpDate::dayNumberText(QDateTime::currentDateTime().addDays(-1)) << true;
    }
    void helpIsDueUntilItsDateHasCome()
    {
        QFETCH(QString, helpDate);
        QFETCH(bool, due);
        Editor editor;
        // An empty value stands for no entry, so nothing is written in that row. The entry must be
        // there before start(), where the lifecycle decides whether help is due.
        if (!helpDate.isEmpty())
            QVERIFY(TAVintpSetProfileString("TAVsys.Ini", Title, "HelpDate", helpDate));
        editor.start();
        QCOMPARE(editor->lifecycle().helpDueAtStart(), due);
    }

    // The first row writes no setting and so tests the default, which is to minimise. The value of
    // the second has a space before the 0, and the option must still be read as off.
    void routingToolStartsWithTheWindowsId_data()
    {
        QTest::addColumn<QString>("minimize");
        QTest::addColumn<bool>("minimized");
        QTest::newRow("minimise on use") << "" << true;
        QTest::newRow("stay") << " 0" << false;
    }
    void routingToolStartsWithTheWindowsId()
    {
        QFETCH(QString, minimize);
        QFETCH(bool, minimized);
        Editor editor;
        const QString record = editor.installRoutingStandIn();
        if (!minimize.isEmpty())
            QVERIFY(TAVintpSetProfileString("Velmora.Ini", "Velmora", "OptionMinimizeOnUse", minimize));
        editor.start();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));

        QTest::mouseClick(editor->control<QPushButton>("ButtonRoutingTool"), Qt::LeftButton);
        // The tool runs as a process of its own, so the click returns before the record exists.
        // The long limit allows for a slow start.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
        // The tool gets exactly one argument, the window's id as a decimal number after "/W=".
        QCOMPARE(Editor::recordedArguments(record), QStringList{"/W=" + QString::number(editor->winId())});
        QCOMPARE(editor->isMinimized(), minimized);
        // Environment variables belong to the whole process, so this one would still be set in the
        // tests that follow.
        qunsetenv("ZEZ_RECORD");
    }

    // A routing tool that is not installed is said so, and the window, set to
    // step aside on use, stays as it is.
    void missingRoutingToolLeavesTheWindow()
    {
        Editor editor;
        editor.start();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        // Checks the starting point: with the option off the window would stay up in any case, and
        // the last check would show nothing.
        QVERIFY(editor->editor().options().optionMinimizeOnUse);
        MessageSeam::queueAnswer(MessageButton::Ok);
        QTest::mouseClick(editor->control<QPushButton>("ButtonRoutingTool"), Qt::LeftButton);
        // The message names the real folder behind Prod:, so the expected text is put together
        // from this editor's own temporary folder.
        QCOMPARE(MessageSeam::shown(), QStringList{"The program Rovantel.Exe is not installed (looked for "
                                                   + editor.folders.prod() + "/System/Rovantel.Exe)"});
        QVERIFY(!editor->isMinimized());
    }

    // Every control of the main window shows the desktop's font, in its size, as
    // the dialogs and boxes do.
    void oneFontThroughout()
    {
        Editor editor;
        QVERIFY(editor.startShown());
        const QFont desktop = QApplication::font();
        const QList<QWidget *> controls = editor->findChildren<QWidget *>();
        // Makes sure the loop has something to check, as it would pass without a word on an empty
        // list.
        QVERIFY(controls.size() > 20);
        for (const QWidget *control : controls) {
            // Qt can hold a separate default font for a widget class, so each control is compared
            // with the font of its own class. The name field is compared with the general desktop
            // font after the loop.
            const QFont own = QApplication::font(control);
            const QString what = control->objectName() + " " + control->metaObject()->className();
            QVERIFY2(control->font().family() == own.family(),
                     qPrintable(what + " " + control->font().family()));
            QVERIFY2(control->font().pointSizeF() == own.pointSizeF(), qPrintable(what));
        }
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->font().pointSizeF(), desktop.pointSizeF());
        QCOMPARE(editor->control<QLineEdit>("CtrlAttrName")->font().family(), desktop.family());
    }

    void routingToolWaitsForTheSaveQuestion()
    {
        Editor editor;
        const QString record = editor.installRoutingStandIn();
        editor.start();
        editor.access().document.setModified(true);
        MessageSeam::queueAnswer(MessageButton::Cancel);
        // Called directly instead of through the button, so the window need not be shown and the
        // result can be checked.
        QVERIFY(!editor->lifecycle().StartCompanion("Prod:\\System\\Rovantel.Exe", QString()));
        QCOMPARE(MessageSeam::shown(), QStringList{"Do you wish to save the current configuration ?"});
        QVERIFY(editor->editor().document().isModified());
        QVERIFY(!QFile::exists(record));
        qunsetenv("ZEZ_RECORD");
    }
};

// Creates the application object and runs the tests. The class is declared in a .cpp file, so the
// output of moc has to be included after it, or the test slots would have no meta-object code to
// link with.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
