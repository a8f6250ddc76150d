#include "support/TestSupport.h"

#include "MessageBoxes.h"
#include "MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace TestSupport {

void scriptMessages()
{
    MessageSeam::setScripted(true);
    MessageSeam::setUnexpectedHandler(
        [](const QString &text) { QTest::qFail(qPrintable(text), __FILE__, __LINE__); });
}

void queueAnswers(const QStringList &answers)
{
    for (const QString &a : answers) {
        if (a.startsWith(QLatin1String("text:"))) {
            MessageSeam::queueText(a.mid(5));
            continue;
        }
        const int code = a == "Yes"     ? ButtonYes
                         : a == "No"    ? ButtonNo
                         : a == "Ok"    ? ButtonOk
                         : a == "Retry" ? ButtonRetry
                                        : ButtonCancel;
        MessageSeam::queueAnswer(code);
    }
}

QString fixture(const QString &name)
{
    return QStringLiteral(ZEZ_FIXTURES) + QLatin1Char('/') + name;
}

Folders::Folders()
{
    m_hadWin = qEnvironmentVariableIsSet("VELMORA_WIN");
    m_hadProd = qEnvironmentVariableIsSet("VELMORA_PROD");
    m_oldWin = qgetenv("VELMORA_WIN");
    m_oldProd = qgetenv("VELMORA_PROD");
    QDir(m_dir.path()).mkpath(QStringLiteral("Win"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Prod/System"));
    qputenv("VELMORA_WIN", win().toLocal8Bit());
    qputenv("VELMORA_PROD", prod().toLocal8Bit());
}

Folders::~Folders()
{
    if (m_hadWin)
        qputenv("VELMORA_WIN", m_oldWin);
    else
        qunsetenv("VELMORA_WIN");
    if (m_hadProd)
        qputenv("VELMORA_PROD", m_oldProd);
    else
        qunsetenv("VELMORA_PROD");
}

QString Folders::win() const
{
    return m_dir.path() + QStringLiteral("/Win");
}
QString Folders::prod() const
{
    return m_dir.path() + QStringLiteral("/Prod");
}

QString Folders::seedWin(const QString &fixtureName, const QString &asName) const
{
    const QString target = win() + QLatin1Char('/') + asName;
    QFile::remove(target);
    QFile::copy(fixture(fixtureName), target);
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

}   // namespace TestSupport
