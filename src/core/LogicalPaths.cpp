// Logical paths: "Alias:\rest" resolved to a folder of this computer.
//
// The folder of an alias is the environment variable VELMORA_<ALIAS>; when that is
// unset or empty, Win: is $XDG_CONFIG_HOME/velmora/Win (~/.config/velmora/Win) and
// Prod: is the installed data folder next to the program, else the one of the
// install prefix, else the build tree's Prod folder. Other aliases have no default.
// Below the alias folder every name that exists is found whatever its letter
// case, since the names come from a platform that ignores it.
#include "core/LogicalPaths.h"

#include "core/BuildTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString winDefault()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/velmora/Win");
}

QString prodDefault()
{
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath()
                          + QStringLiteral("/../share/zaderadododar-ezaz/Prod");
    candidates << QStringLiteral(ZEZ_INSTALL_DATA_DIR "/Prod");
    for (const QString &c : candidates) {
        if (QFileInfo(c).isDir())
            return QDir::cleanPath(c);
    }
    return QStringLiteral(ZEZ_BUILD_PROD_DIR);
}

// The entry of `folder` whose name equals `name` without regard to letter case;
// the exact spelling wins, then the first in name order. Empty when none.
QString matchEntry(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

// Appends the parts of `rest` to `folder`, each in the letter case of an existing
// entry; from the first part that does not exist on, the given spelling is kept.
QString matchCase(const QString &folder, const QString &rest)
{
    QString path = folder;
    bool searching = true;
    for (const QString &part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QString found = part;
        if (searching && part != QLatin1String(".") && part != QLatin1String("..")) {
            found = matchEntry(path, part);
            if (found.isEmpty()) {
                found = part;
                searching = false;
            }
        }
        path += QLatin1Char('/') + found;
    }
    return path;
}

}   // namespace

QString aliasFolder(const QString &alias)
{
    const QString upper = alias.toUpper();
    QString fromEnvironment = qEnvironmentVariable(("VELMORA_" + upper).toLocal8Bit().constData());
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (upper == QLatin1String("WIN"))
        return winDefault();
    if (upper == QLatin1String("PROD"))
        return prodDefault();
    return {};
}

// The callers' flags tell documents from programs; the resolution treats both alike,
// so they are accepted and not used.
QString PhysicalPath(const QString &logicalPath, quint32 flags)
{
    Q_UNUSED(flags);
    QString path = logicalPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));

    // An alias is a letter and one or more letters, digits or underscores before
    // the first colon; one letter is a drive.
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    const auto isAliasCharacter = [](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_'; };
    if (colon < 2 || !isAsciiLetter(path.front())
        || !std::all_of(path.cbegin(), path.cbegin() + colon, isAliasCharacter))
        return path;
    const QString folder = aliasFolder(path.left(colon));
    if (folder.isEmpty())
        return path;

    const QString rest = path.mid(colon + 1);
    QString resolved = QDir::cleanPath(matchCase(QDir::cleanPath(folder), rest));
    if (rest.endsWith(QLatin1Char('/')) && !resolved.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}
