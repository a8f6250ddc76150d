#pragma once
// The log dialog: how much of the driver's communication is logged. It shows the
// stored log mode as one of three entries, or, for a value it does not know, the
// value itself as the list's text, which stays as it is unless an entry is picked.
// The list only offers its entries: typing into it is suppressed.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class LogModeDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's result when View Log closed it; OK gives Accepted, Cancel and
    // the close box Rejected.
    static constexpr int ViewLogResult = 2;

    explicit LogModeDialog(QWidget *parent = nullptr);

    // Picks the entry of a stored value ("Off" or empty, "Fails", "On", in any
    // letter case); any other value becomes the list's text with no entry picked.
    void showLogMode(const QString &value);
    // The value the list stands for: the picked entry's stored value, or the
    // list's text when no entry is picked.
    QString logMode() const;

    // ---- Controls (each member bears the control's object name) ----
    QLabel *LabelTraceLog = nullptr;
    QComboBox *CtrlParaLogMode = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *ButtonViewLog = nullptr;
};
