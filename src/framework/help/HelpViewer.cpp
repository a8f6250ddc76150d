#include "framework/help/HelpViewer.h"

#include "desktop/Twips.h"
#include "desktop/messages/MessageBoxes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A screen reader meets the viewer as a window of its own, named by its title.
QAccessibleInterface *helpViewerAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("HelpViewer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

}   // namespace

HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(helpViewerAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    setObjectName(QStringLiteral("HelpViewer"));
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HelpText"));
    m_text->setOpenExternalLinks(true);
    m_autoShow = new QCheckBox(tr("&Show this help at every start"), this);
    m_autoShow->setObjectName(QStringLiteral("HelpAutoShow"));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("HelpClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // Esc closes the viewer, as it does a dialog.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::hide);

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
    QFile help(file);
    const QFileInfo info(file);
    if (info.isDir() || !help.open(QIODevice::ReadOnly)) {
        const QString reason = info.isDir() ? tr("it is a folder") : help.errorString();
        MsgNotice(QStringLiteral("Can not show the help file ") + file + QStringLiteral(": ") + reason);
        return;
    }
    help.close();
    m_text->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    const QString title = m_text->documentTitle();
    setWindowTitle(title.isEmpty() ? info.fileName() : title);
    if (isMinimized())
        showNormal();
    else
        show();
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
