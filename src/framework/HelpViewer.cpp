#include "HelpViewer.h"

#include "MessageBoxes.h"
#include "Twips.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HelpText"));
    m_text->setOpenExternalLinks(true);
    m_autoShow = new QCheckBox(tr("&Show this help at every start"), this);
    m_autoShow->setObjectName(QStringLiteral("HelpAutoShow"));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("HelpClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_autoShow);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    resize(twipsToPixels(9000), twipsToPixels(9600));
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::showHelpFile(const QString &file)
{
    // Opened only to learn whether the file can be read and, if not, why; the browser loads it
    // itself afterwards. Failure returns before the text, title or visibility is touched.
    QFile help(file);
    const QFileInfo info(file);
    if (info.isDir() || !help.open(QIODevice::ReadOnly)) {
        const QString reason = info.isDir() ? tr("it is a folder") : help.errorString();
        MsgNotice(QStringLiteral("Can not show the help file ") + file + QStringLiteral(": ") + reason);
        return;
    }
    help.close();
    // The absolute path keeps the URL independent of the working directory.
    m_text->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // Read after setSource(), because the title belongs to the page just loaded; a page without
    // one is titled with its file name.
    const QString title = m_text->documentTitle();
    setWindowTitle(title.isEmpty() ? info.fileName() : title);
    // Calling show() alone would leave a minimised window minimised.
    if (isMinimized())
        showNormal();
    else
        show();
    // A viewer already open behind other windows would not come forward through show().
    raise();
    activateWindow();
}

bool HelpViewer::autoShow() const
{
    return m_autoShow->isChecked();
}

void HelpViewer::setAutoShow(bool on)
{
    m_autoShow->setChecked(on);
}
