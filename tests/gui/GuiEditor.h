#pragma once
// The real main window with the channel layer, as the program builds it, on a
// temporary Win: folder; and the clicks and keys the GUI tests drive it with.

#include "channels/ChannelTool.h"
#include "channels/ChannelWindowBinding.h"
#include "desktop/KeyCodes.h"
#include "framework/window/MainWindow.h"
#include "support/ProfileContent.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <memory>

namespace Gui {

inline const QString Title = QStringLiteral("Zaderadododar Ezaz");

// One editor on its own Win: and Prod: folders.
struct Editor {
    TestSupport::Folders folders;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    std::unique_ptr<ChannelTool> tool = std::make_unique<ChannelTool>(window->toolAccess());

    explicit Editor(const QString &fixtureName = QStringLiteral("GuiChannels.Ini"))
    {
        if (!fixtureName.isEmpty())
            folders.seedWin(fixtureName);
        bindWindow(*tool, *window);
    }
    ~Editor()
    {
        // The tool refers to the window's framework object: it goes first. The
        // window's controls call the tool as the focus leaves them (a list cell
        // holding typed text picks the entry it names): the window is hidden
        // while the tool is there, as a closed window is at the program's end.
        window->hide();
        tool.reset();
        window.reset();
    }
    MainWindow &operator*() { return *window; }
    MainWindow *operator->() { return window.get(); }
    // The editor behind the window, to read; what the tool works with, to change.
    const ObjectEditor &framework() const { return window->editor(); }
    ToolAccess access() { return window->toolAccess(); }
    void start(const QString &commandLine = QString()) { window->load(commandLine); }
    // Ends the editor as a crash does, without closing it or asking anything, and
    // puts a fresh one, not yet started, on the same folders.
    void replaceAfterCrash()
    {
        tool.reset();
        window = std::make_unique<MainWindow>();
        tool = std::make_unique<ChannelTool>(window->toolAccess());
        bindWindow(*tool, *window);
    }
    // Starts and shows the window, active, so that clicks, keys and shortcuts reach it.
    bool startShown(const QString &commandLine = QString())
    {
        start(commandLine);
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }
    QString configFile() const { return folders.win() + QStringLiteral("/VEZuzi.Ini"); }
    // Puts the recording stand-in of a companion program at its place in Prod:
    // ("System/VoduRiv.exe"); returns the file, named by `record`, in which the
    // next program started records its working folder and its arguments.
    QString installStandIn(const QString &program, const QString &record = QStringLiteral("record.txt")) const
    {
        const QString path = folders.prod() + QLatin1Char('/') + program;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::copy(TestSupport::fixture(QStringLiteral("record-args.sh")), path);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        QString recordPath = folders.win() + QLatin1Char('/') + record;
        qputenv("ZEZ_RECORD", recordPath.toLocal8Bit());
        return recordPath;
    }
    // The arguments a stand-in recorded, without its working folder.
    static QStringList recordedArguments(const QString &record)
    {
        return QString::fromLocal8Bit(TestSupport::readFile(record))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .mid(1);
    }

    // ---- Mouse and keys ----
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QListWidget *list = window->control<ObjectListBox>("CtrlObjList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->item(row)).center());
    }
    // Appended to a field's text as a user does it: a click into the field, End,
    // and the keys, which go wherever the click put the focus.
    void typeInto(QWidget *field, const QString &text, int erase = 0)
    {
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() / 2, 6));
        press(Qt::Key_End);
        for (int i = 0; i < erase; ++i)
            press(Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // A key pressed wherever the focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, modifiers);
    }

    // ---- What the window shows ----
    // What a screen reader reads as the description of the value cell of grid
    // row `row`, as it asks for it through the grid's table.
    QString valueDescription(int row) const
    {
        auto *grid = window->control<AttributeGrid>("CtrlAttrSpread");
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        if (!table || !table->tableInterface())
            return QStringLiteral("(no table)");
        QAccessibleInterface *cell = table->tableInterface()->cellAt(row - 1, grid->valueColumn() - 1);
        return cell ? cell->text(QAccessible::Description) : QStringLiteral("(no cell)");
    }
    QStringList rows() const
    {
        QStringList result;
        for (int i = 0; i < window->control<ObjectListBox>("CtrlObjList")->count(); ++i)
            result << window->control<ObjectListBox>("CtrlObjList")->item(i)->text();
        return result;
    }
    QList<int> selectedRows() const
    {
        QList<int> result;
        for (int i = 0; i < window->control<ObjectListBox>("CtrlObjList")->count(); ++i)
            if (window->control<ObjectListBox>("CtrlObjList")->item(i)->isSelected())
                result << i;
        return result;
    }
    // The channel names in the configuration file, in their order.
    QStringList savedNames() const
    {
        QStringList names;
        for (const QString &line : contentOf(configFile()))
            if (line.startsWith(QLatin1String("Name=")))
                names << line.mid(5);
        return names;
    }
    // The parameters of the saved channel with the name, "Key=Value" in order.
    QStringList savedChannel(const QString &name) const
    {
        QStringList result;
        bool inside = false;
        for (const QString &line : contentOf(configFile())) {
            if (line.startsWith(QLatin1Char('[')))
                inside = false;
            else if (line == QLatin1String("Name=") + name)
                inside = true;
            else if (inside)
                result << line;
        }
        return result;
    }
};

// A second program holding the file's lock with flock(1) until it is stopped.
struct LockHolder {
    QProcess process;
    explicit LockHolder(const QString &path)
    {
        process.start(QStringLiteral("flock"), {path, QStringLiteral("sh"), QStringLiteral("-c"),
                                                QStringLiteral("echo locked; exec cat")});
    }
    bool holding() { return process.waitForReadyRead(10000); }
    void release()
    {
        process.closeWriteChannel();
        process.waitForFinished(10000);
    }
    ~LockHolder() { release(); }
};

}   // namespace Gui
