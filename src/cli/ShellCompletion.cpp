// What the completion offers: walked over the words before the cursor as the
// command line is read, by the command table, and read from the file they name.
#include "cli/ShellCompletion.h"

#include "cli/ChannelFields.h"
#include "cli/CommandTable.h"
#include "cli/ConfigSession.h"
#include "cli/Console.h"
#include "cli/DriverSettingChoices.h"
#include "cli/ShellWords.h"
#include "config/ChannelCatalogue.h"

#include <QDir>
#include <algorithm>

namespace {

// What the words before the cursor say: the command, its operands, where the
// file is, and an option still waiting for its value.
struct LineSoFar {
    QString command;
    QStringList operands;
    ToolArguments fileOptions;
    bool optionsEnded = false;
    QString awaitingValue;
};

// A path as the shell would have expanded its leading "~/".
QString expandedPath(const QString &path)
{
    return path.startsWith(QStringLiteral("~/")) ? QDir::homePath() + path.mid(1) : path;
}

void takeValue(LineSoFar &line, const QString &option, const QString &value)
{
    if (option == QLatin1String("win"))
        line.fileOptions.win = expandedPath(value);
    else if (option == QLatin1String("file"))
        line.fileOptions.file = expandedPath(value);
}

LineSoFar readWords(const QList<ShellWord> &words)
{
    LineSoFar line;
    // The first word is the program's name; the last is the one at the cursor.
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        const QString &word = words.at(i).value;
        if (!line.awaitingValue.isEmpty()) {
            takeValue(line, line.awaitingValue, word);
            line.awaitingValue.clear();
        } else if (!line.optionsEnded && word == QLatin1String("--")) {
            line.optionsEnded = true;
        } else if (!line.optionsEnded && word.startsWith(QLatin1String("--"))) {
            const qsizetype eq = word.indexOf(QLatin1Char('='));
            const QString name = word.mid(2, eq < 0 ? -1 : eq - 2);
            const ToolOption *option = CommandTable::findOption(name);
            if (option && option->takesValue()) {
                if (eq < 0)
                    line.awaitingValue = name;
                else
                    takeValue(line, name, word.mid(eq + 1));
            }
        } else if (!line.optionsEnded && word.startsWith(QLatin1Char('-')) && word != QLatin1String("-")) {
            // a short option, which takes no value
        } else if (line.command.isEmpty()) {
            line.command = word;
        } else {
            line.operands << word;
        }
    }
    return line;
}

// What is offered, before the words are matched with the text typed.
struct Offer {
    QString directive = QStringLiteral("words");
    QStringList words;
};

Offer fileNames(const QString &option)
{
    return {option == QLatin1String("win") ? QStringLiteral("dirs") : QStringLiteral("files"), {}};
}

// The configuration the line names, read as the reading commands read it.
class FileOnLine {
public:
    explicit FileOnLine(const ToolArguments &fileOptions) : m_session(fileOptions)
    {
        m_read = m_session.readToLook() == ExitStatus::Done;
    }

    QStringList channelNames() const
    {
        QStringList names;
        if (!m_read)
            return names;
        const ObjectList &objects = m_session.objects();
        for (int i = 1; i <= objects.count; ++i)
            names << objects[i][ObjectRecord::Name];
        return names;
    }

    // The channel of that name, or nothing.
    const ObjectRecord *channel(const QString &name) const
    {
        const int index = m_read ? m_session.findChannel(name) : 0;
        return index == 0 ? nullptr : &m_session.objects()[index];
    }

    const TypeCatalogue &catalogue() const { return m_session.catalogue(); }

private:
    ConfigSession m_session;
    bool m_read = false;
};

QStringList commandNames()
{
    QStringList names;
    for (const ToolCommand &command : CommandTable::commands())
        names << command.name;
    return names;
}

QStringList typeKeys(const TypeCatalogue &catalogue)
{
    QStringList keys;
    for (int i = 1; i <= TypeCatalogue::Count; ++i)
        keys << catalogue[i].key;
    return keys;
}

// The channel whose keys an operand of `command` names: a record of the type
// given before it (add), or the channel its first operand names.
std::optional<ObjectRecord> keyedChannel(const ToolCommand &command, const LineSoFar &line,
                                         const FileOnLine &file)
{
    for (int i = 0; i < int(line.operands.size()); ++i) {
        if (command.operandKind(i) == OperandKind::Type) {
            ObjectRecord record;
            record[ObjectRecord::Type] = line.operands.at(i);
            return record;
        }
    }
    if (const ObjectRecord *channel = file.channel(line.operands.value(0)))
        return *channel;
    return std::nullopt;
}

// The channels of the file but those the operands before name already (delete
// and export take each once).
QStringList channelsNotNamed(const ToolCommand &command, const LineSoFar &line)
{
    QStringList names = FileOnLine(line.fileOptions).channelNames();
    for (int i = 0; i < int(line.operands.size()); ++i) {
        if (command.operandKind(i) != OperandKind::Channel)
            continue;
        names.removeIf(
            [&](const QString &name) { return name.compare(line.operands.at(i), Qt::CaseInsensitive) == 0; });
    }
    return names;
}

// KEY=VALUE for each entry of the key's list (a list-only key, the ports, the
// bit rates), the key as it was typed.
Offer valueOffer(const TypeCatalogue &catalogue, const ObjectRecord &channel, const QString &key)
{
    const int slot = ObjectRecord::attributeSlot(ChannelFields::fieldOf(catalogue, channel, key));
    if (slot == 0)
        return {};
    QStringList assignments;
    for (const QString &entry : listChoices(ChannelFields::attributeOf(catalogue, channel, slot)))
        assignments << key + QLatin1Char('=') + entry;
    return {QStringLiteral("words"), assignments};
}

// The keys of the channel an operand is about, KEY= for each to be set, or the
// values a key's list offers.
Offer keyOffer(const ToolCommand &command, const LineSoFar &line, const ShellWord &current)
{
    const FileOnLine file(line.fileOptions);
    const std::optional<ObjectRecord> channel = keyedChannel(command, line, file);
    if (!channel)
        return {};
    const QStringList keys = ChannelFields::settableKeys(file.catalogue(), *channel);
    if (command.operandKind(int(line.operands.size())) == OperandKind::Key)
        return {QStringLiteral("words"), QStringList{Channels::NameKey, Channels::TypeKey} + keys};
    if (const qsizetype eq = current.value.indexOf(QLatin1Char('=')); eq >= 0)
        return valueOffer(file.catalogue(), *channel, current.value.left(eq));
    QStringList assignments;
    for (const QString &key : keys)
        assignments << key + QLatin1Char('=');
    return {QStringLiteral("nospace"), assignments};
}

Offer operandOffer(const ToolCommand &command, const LineSoFar &line, const ShellWord &current)
{
    const int index = int(line.operands.size());
    if (command.maxOperands != ToolCommand::AnyNumber && index >= command.maxOperands)
        return {};
    switch (command.operandKind(index)) {
    case OperandKind::Other: return {};
    case OperandKind::JsonFile: return fileNames(QStringLiteral("file"));
    case OperandKind::ServerWord: return {QStringLiteral("words"), DriverSettingChoices::server().words};
    case OperandKind::LogWord: return {QStringLiteral("words"), DriverSettingChoices::log().words};
    case OperandKind::Type: return {QStringLiteral("words"), typeKeys(channelTypeCatalogue())};
    case OperandKind::Channel: return {QStringLiteral("words"), channelsNotNamed(command, line)};
    case OperandKind::Key:
    case OperandKind::Assignment: return keyOffer(command, line, current);
    case OperandKind::Command: return {QStringLiteral("words"), commandNames()};
    }
    return {};
}

Offer offerFor(const LineSoFar &line, const ShellWord &current)
{
    if (!line.awaitingValue.isEmpty())
        return line.awaitingValue == QLatin1String("wait") ? Offer{} : fileNames(line.awaitingValue);
    const ToolCommand *command = CommandTable::find(line.command);
    if (!line.optionsEnded && current.value.startsWith(QLatin1Char('-'))) {
        if (const qsizetype eq = current.value.indexOf(QLatin1Char('=')); eq >= 0) {
            const QString name = current.value.mid(2, eq - 2);
            const ToolOption *option = CommandTable::findOption(name);
            const bool isFileOption = name == QLatin1String("win") || name == QLatin1String("file");
            return option && isFileOption && current.completedFrom > eq ? fileNames(name) : Offer{};
        }
        QStringList names = command ? CommandTable::commonOptions() + command->options : QStringList();
        if (!command) {
            for (const ToolOption &option : CommandTable::options())
                names << option.name;
        }
        QStringList options;
        for (const QString &name : names)
            options << QStringLiteral("--") + name;
        return {QStringLiteral("words"), options};
    }
    if (line.command.isEmpty())
        return {QStringLiteral("words"), commandNames()};
    return command ? operandOffer(*command, line, current) : Offer{};
}

bool holdsControlCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

}   // namespace

namespace ShellCompletion {

ExitStatus answer(const QStringList &arguments)
{
    if (arguments.size() != 2)
        return ExitStatus::Usage;
    const QList<ShellWord> words = splitShellWords(arguments.at(1), arguments.at(0));
    const ShellWord &current = words.last();
    const Offer offer = offerFor(readWords(words), current);
    Console::out(offer.directive);
    if (offer.directive == QLatin1String("files") || offer.directive == QLatin1String("dirs")) {
        Console::out(current.completedText());
        return ExitStatus::Done;
    }
    for (const QString &word : offer.words) {
        if (word.isEmpty() || !word.startsWith(current.value) || holdsControlCharacter(word))
            continue;
        Console::out(escapeForShell(word.mid(current.completedFrom), current.openQuote));
    }
    return ExitStatus::Done;
}

}   // namespace ShellCompletion
