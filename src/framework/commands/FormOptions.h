#pragma once
// The options dialog: one check box per user option, OK and Cancel. OK stores
// the boxes in the options and writes them to the settings files; Cancel, Esc,
// the close box and switching to another window leave everything as it was.

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;
struct EditorOptions;

class FormOptions : public QDialog {
    Q_OBJECT
public:
    // Shows `options`; OK changes them.
    explicit FormOptions(EditorOptions &options, QWidget *parent = nullptr);
    ~FormOptions() override;

    // Check box k (1..4) shows option k - 1.
    std::array<QCheckBox *, 5> CtrlOptionValue{};
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonCancel = nullptr;

    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    EditorOptions &m_options;
};
