/*
 * Builds a small fixed catalogue and a window whose grid works on records owned by the same
 * object. The constructor binds the grid to those records, so a test changes them or the two mode
 * values directly and then drives the grid. Values go in through the pane and are read back from
 * the cell widgets. A test that depends on keyboard focus has to show the window first and check
 * the result.
 */
#pragma once
// A grid in a small window, bound to its own records and a catalogue shaped like
// the tool's: a type with choice lists (one list-only) and a title-less
// attribute, a type with plain attributes, and a type whose attribute has no
// default. The window's tab chain: description, grid, object list.

#include "attributegrid/AttributeGrid.h"
#include "attributegrid/PaneFieldText.h"
#include "model/ObjectList.h"
#include "model/ObjectRecord.h"
#include "model/TypeCatalogue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

namespace SpreadTest {

inline AttrDef attr(const QString &key, const QString &title, const QString &defaultValue,
                    const QStringList &choices = {}, const QString &help = {}, bool listOnly = false)
{
    AttrDef a;
    a.key = key;
    a.title = title;
    a.defaultValue = defaultValue;
    // The choices become one tab-separated string, so "No" and "Hardware" are stored as No, a tab,
    // Hardware; an empty list gives an empty string.
    a.choiceList = choices.join(QLatin1Char('\t'));
    a.helpText = help;
    a.listOnly = listOnly;
    return a;
}

inline TypeCatalogue catalogue()
{
    TypeCatalogue c;
    // Types and their attributes are numbered from 1 here, and attributeCount must match the
    // highest attribute filled in.
    TypeDef &serial = c[1];
    serial.key = "*WinPort";
    serial.displayName = "Serial port";
    serial.attributeCount = 4;
    serial.attr[1] = attr("Port", "", "Com1", {"Com1", "Com2", "Com3", "(Default: Com1)"},
                          "The port device to use.\r\nThe device names are defined elsewhere.");
    serial.attr[2] = attr("BitRate", "Bit rate (bps)", "9600", {"19200", "9600", "(Default: 9600)"},
                          "The communication speed.");
    serial.attr[3] = attr("Handshake", "Flow control", "No", {"No", "Hardware", "(Default: No)"}, {}, true);
    serial.attr[4] = attr("CharTimeOut", "Character time-out (ms)", "0");
    TypeDef &net = c[2];
    net.key = "*TCP/IP";
    net.displayName = "TCP/IP Network";
    net.attributeCount = 2;
    net.attr[1] = attr("Host", "Host (IP address)", "No");
    net.attr[2] = attr("Port", "Port (IP port number)", "26486", {}, "The IP Port number to use.");
    TypeDef &bare = c[3];
    bare.key = "*Bare";
    bare.attributeCount = 1;
    bare.attr[1] = attr("Extra", "Extra", "");
    return c;
}

struct Fixture {
    PaneRecord pane;
    TypeCatalogue types = catalogue();
    ObjectList objects;
    int selected = 1;
    bool fillingMode = false;

    // Declared after the records so that it is destroyed before them: the window deletes the grid
    // while the bound pane, catalogue and list still exist.
    QWidget window;
    QLineEdit *description = new QLineEdit(&window);
    AttributeGrid *grid = new AttributeGrid(&window);
    QListWidget *objList = new QListWidget(&window);

    Fixture()
    {
        description->setObjectName("CtrlAttrDescription");
        objList->setObjectName("CtrlObjList");
        // The blank entry takes row 0, which puts Main at row 1.
        objList->addItems({"", "Main"});
        auto layout = new QVBoxLayout(&window);
        layout->addWidget(description);
        layout->addWidget(grid);
        layout->addWidget(objList);
        QWidget::setTabOrder(description, grid);
        QWidget::setTabOrder(grid, objList);
        SpreadBinding binding;
        binding.pane = &pane;
        binding.catalogue = &types;
        binding.objects = &objects;
        // Both lambdas read the members at each call, so a test can change selected or fillingMode
        // after construction.
        binding.selectedCount = [this] { return selected; };
        binding.filling = [this] { return fillingMode; };
        grid->SpreadSetUp(binding);
        window.resize(420, 360);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Shows type t with the given attribute values in the pane.
    void showValues(int t, const QStringList &values)
    {
        // Value 0 of the list goes to attribute 1. A list shorter than the type's attributes
        // leaves the remaining ones as an earlier call set them.
        for (int i = 0; i < values.size(); ++i)
            pane.attribute(i + 1) = values.at(i);
        // The type goes first, because SpreadShowValues is not told which type to show.
        grid->SpreadShowType(t);
        grid->SpreadShowValues();
    }

    QString cellText(int row) const { return fieldText(grid->valueCell(row)); }
    // Null when the cell holds another kind of widget, so check it before use.
    QComboBox *list(int row) const { return qobject_cast<QComboBox *>(grid->valueCell(row)); }
    QLineEdit *line(int row) const { return qobject_cast<QLineEdit *>(grid->valueCell(row)); }
    QStringList titles() const
    {
        QStringList texts;
        // Rows count from 0 but titleColumn() from 1, hence the minus 1.
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->item(r, grid->titleColumn() - 1)->text();
        return texts;
    }
};

}   // namespace SpreadTest
