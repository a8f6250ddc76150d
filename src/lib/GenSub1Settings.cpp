// The tool's and the family's settings, the reading of option values and the
// copyright line.
#include "lib/GenSub1.h"

#include "lib/TAVintp.h"

#include <QDate>

#include <cmath>

namespace {

const QString SharedFile = QStringLiteral("Velmora.Ini");
const QString SharedSection = QStringLiteral("Velmora");

// Where the tool keeps its own settings; set once at start-up.
struct ToolSettingsLocation {
    QString fileName;
    QString section;
};

ToolSettingsLocation &toolLocation()
{
    static ToolSettingsLocation location;
    return location;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

void SetToolSettingsLocation(const QString &settingsFileName, const QString &toolTitle)
{
    toolLocation() = ToolSettingsLocation{settingsFileName, toolTitle};
}

QString ReadToolSetting(const QString &key, const QString &defaultValue)
{
    const ToolSettingsLocation &at = toolLocation();
    if (at.fileName.isEmpty())
        return defaultValue;
    return TAVintpGetProfileString(at.fileName, at.section, key, defaultValue);
}

void WriteToolSetting(const QString &key, const QString &value)
{
    const ToolSettingsLocation &at = toolLocation();
    if (!at.fileName.isEmpty())
        TAVintpSetProfileString(at.fileName, at.section, key, value);
}

QString ReadSharedSetting(const QString &key, const QString &defaultValue)
{
    return TAVintpGetProfileString(SharedFile, SharedSection, key, defaultValue);
}

void WriteSharedSetting(const QString &key, const QString &value)
{
    TAVintpSetProfileString(SharedFile, SharedSection, key, value);
}

QString ReadSetting(const QString &section, const QString &key, const QString &defaultValue,
                    const QString &fileName)
{
    return TAVintpGetProfileString(fileName, section, key, defaultValue);
}

int OptionNumber(const QString &text)
{
    // The longest prefix that reads as a decimal number: sign, digits, fraction,
    // exponent (the exponent only when digits follow its letter).
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < n && isDigit(text.at(i)); ++i)
        ++digits;
    if (i < n && text.at(i) == u'.') {
        for (++i; i < n && isDigit(text.at(i)); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
            ++j;
        if (j < n && isDigit(text.at(j))) {
            while (j < n && isDigit(text.at(j)))
                ++j;
            i = j;
        }
    }
    const double value = text.mid(start, i - start).toDouble();
    // Round half to even, as the platform's conversion to a 16-bit integer does;
    // values beyond the 16-bit range are held at its ends.
    const double rounded = std::nearbyint(std::clamp(value, -32768.0, 32767.0));
    return int(rounded);
}

bool OptionIsOn(const QString &text)
{
    return OptionNumber(text) != 0;
}

QString OptionText(bool on)
{
    return on ? QStringLiteral(" 1") : QStringLiteral(" 0");
}

QString CopyrightLine()
{
    return QStringLiteral("Copyright (C) Velmora Systems 1996-%1").arg(QDate::currentDate().year(), 4, 10, QLatin1Char('0'));
}
