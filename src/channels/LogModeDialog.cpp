// The log dialog's controls, its list of log modes and the values they stand for.
#include "channels/LogModeDialog.h"

#include "attributegrid/ListOnlyKeyFilter.h"
#include "framework/window/MainWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace {

// Builds the log dialog and translates between a stored log mode and a row of its list. One table
// holds each row's text and stored value, and its order fills the list, so a list index is also a
// table index. A caller sets the list with showLogMode, runs the dialog, and reads the choice with
// logMode after it closes. A value outside the table travels through the list's placeholder text
// and comes back unchanged.
struct LogModeEntry {
    const char *text;
    const char *stored;
};

// In the list's order; the index is the entry's.
constexpr std::array<LogModeEntry, 3> Entries{{
    {"Do not log any messages", "Off"},
    {"Log erroneous messages only", "Fails"},
    {"Log all messages", "On"},
}};

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes buttons in a dialog auto-default, so Enter would press whichever has the focus.
    // With that off, Enter stays with OK, the default button.
    b->setAutoDefault(false);
    MainWindow::setCaption(b, caption);
    return b;
}

}   // namespace

LogModeDialog::LogModeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLog"));
    setWindowTitle(QStringLiteral("Log Communication"));

    LabelTraceLog = new QLabel(this);
    LabelTraceLog->setObjectName(QStringLiteral("LabelTraceLog"));
    LabelTraceLog->setWordWrap(true);
    CtrlParaLogMode = new QComboBox(this);
    CtrlParaLogMode->setObjectName(QStringLiteral("CtrlParaLogMode"));
    CtrlParaLogMode->setEditable(false);
    // Filled once, when the dialog is loaded.
    for (const LogModeEntry &entry : Entries)
        CtrlParaLogMode->addItem(QString::fromLatin1(entry.text));
    ListOnlyKeyFilter::install(CtrlParaLogMode);
    LabelTraceLog->setBuddy(CtrlParaLogMode);
    MainWindow::setCaption(LabelTraceLog,
                           QStringLiteral(
                               "It is possible to log communication messages sent from this computer, "
                               "for debugging purposes. You can choose to log all messages or just "
                               "erroneous messages:"));

    ButtonOk = button(this, "ButtonOk", QStringLiteral("OK"));
    ButtonOk->setDefault(true);
    ButtonCancel = button(this, "ButtonCancel", QStringLiteral("Cancel"));
    ButtonViewLog = button(this, "ButtonViewLog", QStringLiteral("&View Log"));
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Closes the dialog with a result of its own, 2, distinct from Rejected (0) and Accepted (1),
    // so the caller can tell View Log from OK.
    connect(ButtonViewLog, &QPushButton::clicked, this, [this] { done(ViewLogResult); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonViewLog);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelTraceLog);
    layout->addWidget(CtrlParaLogMode);
    layout->addLayout(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}

void LogModeDialog::showLogMode(const QString &value)
{
    // Stays -1 for a value that matches no entry, which leaves the list without a pick. For
    // example, "fails" gives 1, an empty value 0 and "Verbose" -1.
    int entry = -1;
    if (value.isEmpty()) {
        entry = 0;
    } else {
        for (int i = 0; i < int(Entries.size()); ++i)
            if (value.compare(QLatin1String(Entries.at(size_t(i)).stored), Qt::CaseInsensitive) == 0)
                entry = i;
    }
    CtrlParaLogMode->setCurrentIndex(entry);
    // A non-editable list shows its placeholder while no entry is picked.
    CtrlParaLogMode->setPlaceholderText(entry < 0 ? value : QString());
}

// Gives the table's spelling for a picked entry, so a stored "on" comes back as "On" and an empty
// value as "Off". An unknown "Verbose" is returned from the placeholder as it was.
QString LogModeDialog::logMode() const
{
    const int entry = CtrlParaLogMode->currentIndex();
    if (entry < 0 || entry >= int(Entries.size()))
        return CtrlParaLogMode->placeholderText();
    return QString::fromLatin1(Entries.at(size_t(entry)).stored);
}
