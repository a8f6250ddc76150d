// The rules a change of a channel passes in the script tool.
#include "cli/ChannelChangeRules.h"

#include "cli/ChannelFields.h"
#include "cli/Console.h"
#include "config/ChannelCatalogue.h"
#include "config/ChannelCharacterCheck.h"
#include "config/ChannelValidation.h"
#include "config/NewObjectCheck.h"

#include <algorithm>

namespace {

// Puts a value under a channel's key and then decides whether the changed channel may be stored. A
// caller first runs assignValue for each key, which hands a refusal back as text in `error`, and
// then passesChecks, which tells its refusals itself through goesOn. Both work on the caller's
// record and write no file. passesChecks also rewrites the record as it goes, so a record it
// refused can be partly changed and must not be stored. nameIsFree stands apart and looks only at
// the session's channel list.
const QString ForceHint =
    QStringLiteral("The editor asks this as a question; give --force to answer OK and go on.");

// Tells a finding; true when the change may go on (a question answered by --force).
bool goesOn(const ChannelFinding &finding, bool force)
{
    // An accepted question is passed over in silence: with force neither the message nor the hint
    // is printed.
    if (finding.mayAccept && force)
        return true;
    Console::errLines(finding.message);
    // The hint follows questions only, since force does not lift a finding that may not be
    // accepted.
    if (finding.mayAccept)
        Console::err(ForceHint);
    return false;
}

}   // namespace

namespace ChannelChangeRules {

bool assignValue(ObjectRecord &record, const TypeCatalogue &catalogue, const QString &key,
                 const QString &value, QString &error)
{
    // 0 stands for an unknown key here, so the refusal of Name and Type has to be told apart from
    // it by its own test.
    const int field = ChannelFields::fieldOf(catalogue, record, key);
    if (field == ObjectRecord::Name || field == ObjectRecord::Type) {
        error = key
                + QStringLiteral(" is not set here: a channel is renamed by rename, and its type is "
                                 "given when it is added");
        return false;
    }
    if (field == 0) {
        error = QStringLiteral("a channel of type ") + record[ObjectRecord::Type]
                + QStringLiteral(" has no key ") + key + QStringLiteral("; its keys are ")
                + ChannelFields::settableKeys(catalogue, record).join(QStringLiteral(", "));
        return false;
    }
    // A list-only attribute takes one of its list's entries, as its cell does.
    if (const int slot = ObjectRecord::attributeSlot(field); slot > 0 && !value.isEmpty()) {
        const AttrDef &attr = ChannelFields::attributeOf(catalogue, record, slot);
        if (attr.listOnly) {
            const QStringList entries = listChoices(attr);
            const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString &entry) {
                return entry.compare(value, Qt::CaseInsensitive) == 0;
            });
            if (match == entries.end()) {
                error = attr.key + QStringLiteral(" takes one of ") + entries.join(QStringLiteral(", "));
                return false;
            }
            record[field] = *match;
            return true;
        }
    }
    // Free text goes in unjudged, even for a bad port or host; passesChecks is what looks at it
    // afterwards.
    record[field] = value;
    return true;
}

QString typeChoicesText()
{
    return QStringLiteral("the type is one of ")
           + QStringList{Channels::SerialPortType, Channels::NetworkType, Channels::DirectPortType}.join(
               QStringLiteral(", "));
}

bool passesChecks(ObjectRecord &record, const ConfigSession &session, bool force, const ObjectRecord *before)
{
    // Control characters come first and are passed with force as false, so --force never lets them
    // through. Only the first such field is told.
    const QList<ChannelFinding> refused = controlCharacterFields(record, session.catalogue());
    if (!refused.isEmpty())
        return goesOn(refused.first(), false);
    const ChannelCheck check = checkChannel(record, session.catalogue());
    for (const ChannelFinding &finding : check.findings) {
        if (!goesOn(finding, force))
            return false;
    }
    // Applied after the last finding has passed, so a refusal in the loop above leaves the record
    // as it was. The encoding check below then sees the canonical values.
    check.apply(record);
    for (const ChannelFinding &finding :
         unencodableFields(record, session.catalogue(), session.encoding(), before)) {
        if (!goesOn(finding, force))
            return false;
        record[finding.field] = acceptedText(record[finding.field], session.encoding());
    }
    // The record holds what the file will: said, not asked.
    for (const ChannelFinding &finding : outerBlankFields(record, session.catalogue())) {
        Console::errOnce(finding.message);
        record[finding.field] = record[finding.field].trimmed();
    }
    return true;
}

bool nameIsFree(const ConfigSession &session, const QString &name)
{
    // findChannel counts channels from 1 and gives 0 for none, hence the comparison that turns it
    // into a yes or no.
    const std::optional<NewObjectFinding> refused =
        checkNewObject(session.objects().count, name, Channels::KindSingular,
                       [&session](const QString &candidate) { return session.findChannel(candidate) != 0; });
    if (refused)
        Console::err(refused->message);
    return !refused;
}

}   // namespace ChannelChangeRules
