#pragma once
// The editor's help viewer: a window of its own that shows an HTML help file.
// The framework shows it, hides it and reads autoShow(): the viewer's check box
// "Show this help at every start", which the user changes in the viewer itself;
// the framework reads it at the program's end to decide when the help opens by
// itself again.

#include <QWidget>

class QCheckBox;
class QTextBrowser;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);
    ~HelpViewer() override;

    // Opens the help file and brings the viewer up. A file that can not be read
    // is named in a notice with the reason, and the viewer stays as it was.
    void showHelpFile(const QString &file);
    // Whether the help opens by itself at the next start.
    bool autoShow() const;
    void setAutoShow(bool on);

private:
    QTextBrowser *m_text = nullptr;
    QCheckBox *m_autoShow = nullptr;
};
