// The recovery file's text: JSON of the records, read back only when whole.
#include "framework/document/RecoveryRecord.h"

#include "core/FileOperations.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

namespace {

// Turns the unsaved state of a document into JSON text and back, and takes the fingerprint of the
// file that the changes were made against. Writing and reading mirror each other through small
// helpers for text arrays, objects and whole numbers, so a field added on one side needs its
// counterpart on the other. Reading fills a fresh record and gives up at the first part it can not
// accept, so a caller gets a complete record or nothing. The fingerprint is taken and compared
// separately from the JSON, with a digest only where the caller asks for one.
const QString Kind = QStringLiteral("unsaved changes");
constexpr int Version = 1;

// N comes from the array's own type, so the written length follows the model; readTexts demands
// that same length, and a record kept with another number of fields is refused.
template <size_t N> QJsonArray texts(const std::array<QString, N> &fields)
{
    QJsonArray array;
    for (const QString &field : fields)
        array.append(field);
    return array;
}

// The array read back into `fields`: false unless it holds exactly N texts.
template <size_t N> bool readTexts(const QJsonValue &value, std::array<QString, N> &fields)
{
    const QJsonArray array = value.toArray();
    // toArray gives an empty array for a value of another type, so the type is tested too: with N
    // of 0 the size alone would let it pass.
    if (!value.isArray() || array.size() != qsizetype(N))
        return false;
    // A text that fails midway leaves the earlier fields already overwritten, so after false the
    // caller has to drop the target.
    for (size_t i = 0; i < N; ++i) {
        if (!array.at(qsizetype(i)).isString())
            return false;
        fields.at(i) = array.at(qsizetype(i)).toString();
    }
    return true;
}

// An object as kept: its fields, its place in the file it was read from and the
// lines of its section that no field holds.
QJsonObject objectText(const ObjectRecord &object)
{
    QJsonArray unmodeled;
    for (const UnmodeledLine &line : object.unmodeled)
        unmodeled.append(QJsonObject{{QStringLiteral("before"), line.before},
                                     {QStringLiteral("parameter"), line.isParameter},
                                     {QStringLiteral("key"), line.key},
                                     {QStringLiteral("text"), line.text}});
    return QJsonObject{{QStringLiteral("fields"), texts(object.field)},
                       {QStringLiteral("origin"), object.origin},
                       {QStringLiteral("unmodeled"), unmodeled}};
}

// A whole number of the object; nothing when it is missing or not whole.
std::optional<qint64> wholeNumber(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // toInteger falls back to 0 for a number with a fraction: 2.5 gives 0, the comparison with 2.5
    // fails and nothing is returned, while 2 compares equal and passes.
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
        return std::nullopt;
    return value.toInteger();
}

// The object read back into `object`: false unless every part of it is there.
bool readObject(const QJsonValue &value, ObjectRecord &object)
{
    const QJsonObject kept = value.toObject();
    const std::optional<qint64> origin = wholeNumber(kept, QStringLiteral("origin"));
    const QJsonValue unmodeled = kept.value(QStringLiteral("unmodeled"));
    // The origin is held to 0 up to the largest int before it is narrowed below; a larger number
    // in the text would otherwise turn into a different place in the file.
    if (!value.isObject() || !readTexts(kept.value(QStringLiteral("fields")), object.field) || !origin
        || *origin < 0 || *origin > std::numeric_limits<int>::max() || !unmodeled.isArray())
        return false;
    object.origin = int(*origin);
    for (const QJsonValue entry : unmodeled.toArray()) {
        const QJsonObject line = entry.toObject();
        const std::optional<qint64> before = wholeNumber(line, QStringLiteral("before"));
        const QJsonValue parameter = line.value(QStringLiteral("parameter"));
        const QJsonValue key = line.value(QStringLiteral("key"));
        const QJsonValue text = line.value(QStringLiteral("text"));
        // AtEnd is the highest position accepted, and the check comes before the cast to int. One
        // bad line refuses the whole object, so no line of a section is dropped silently.
        if (!before || *before < 0 || *before > UnmodeledLine::AtEnd || !parameter.isBool() || !key.isString()
            || !text.isString())
            return false;
        // Lines are added to what the object holds already, so it must come in without any;
        // fromText hands over slots of a new record.
        object.unmodeled.append(
            UnmodeledLine{int(*before), parameter.toBool(), key.toString(), text.toString()});
    }
    return true;
}

}   // namespace

// Size, time and digest are all read through one open file, not by asking for the path again, so
// they describe the same file even if the path is given to another one meanwhile.
std::optional<RecoveryRecord::Base> RecoveryRecord::Base::of(const QString &path, bool withDigest)
{
    FileError error;
    const std::unique_ptr<QFile> file = openRawFile(path, FileAccess::Read, error);
    if (!file)
        return std::nullopt;
    Base base;
    base.size = file->size();
    base.modifiedMs = file->fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    if (withDigest) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // A read that fails gives no base at all, because an empty digest already means that none
        // was asked for.
        if (!hash.addData(file.get()))
            return std::nullopt;
        base.sha256 = hash.result().toHex();
    }
    return base;
}

bool RecoveryRecord::Base::sameAs(const Base &now) const
{
    if (size != now.size)
        return false;
    // With two digests the time plays no part: a file written again with the same content still
    // counts as the same.
    if (!sha256.isEmpty() && !now.sha256.isEmpty())
        return sha256 == now.sha256;
    // Reached when a digest is missing on either side. If this base has one and `now` has none,
    // the answer is false even for equal times; the time decides only when this base was taken
    // without a digest.
    return sha256.isEmpty() && modifiedMs == now.modifiedMs;
}

QByteArray RecoveryRecord::toText() const
{
    QJsonArray list;
    // The list counts its objects from 1, so the loop runs up to and including the count; the JSON
    // array holds them in the same order from 0.
    for (int i = 1; i <= objects.count; ++i)
        list.append(objectText(objects[i]));
    const QJsonObject record{
        {QStringLiteral("kind"), Kind},
        {QStringLiteral("version"), Version},
        {QStringLiteral("document"), document},
        {QStringLiteral("base"), QJsonObject{{QStringLiteral("size"), base.size},
                                             {QStringLiteral("modified"), base.modifiedMs},
                                             {QStringLiteral("sha256"), QString::fromLatin1(base.sha256)}}},
        {QStringLiteral("kept"), kept.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("process"), processId},
        {QStringLiteral("host"), host},
        {QStringLiteral("objects"), list},
        {QStringLiteral("settings"), QJsonObject{{QStringLiteral("keys"), texts(settings.key)},
                                                 {QStringLiteral("labels"), texts(settings.label)},
                                                 {QStringLiteral("values"), texts(settings.value)}}},
    };
    // The time went in as UTC with milliseconds, so the text does not depend on the time zone of
    // the editor that wrote it.
    return QJsonDocument(record).toJson(QJsonDocument::Indented);
}

std::optional<RecoveryRecord> RecoveryRecord::fromText(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    const QJsonObject object = json.object();
    // A missing version yields an empty optional, which is unequal to any number, so it is refused
    // like a wrong one. Changing the form of the text calls for a new Version, or old records
    // would be read by the new rules.
    if (object.value(QStringLiteral("kind")).toString() != Kind
        || wholeNumber(object, QStringLiteral("version")) != Version)
        return std::nullopt;

    RecoveryRecord record;
    // A base that is missing or not an object becomes an empty object here, and the check for its
    // size below then refuses the record.
    const QJsonObject base = object.value(QStringLiteral("base")).toObject();
    const std::optional<qint64> size = wholeNumber(base, QStringLiteral("size"));
    const std::optional<qint64> modified = wholeNumber(base, QStringLiteral("modified"));
    const std::optional<qint64> process = wholeNumber(object, QStringLiteral("process"));
    const QJsonValue digest = base.value(QStringLiteral("sha256"));
    const QJsonValue document = object.value(QStringLiteral("document"));
    if (!size || !modified || !process || !digest.isString() || !document.isString())
        return std::nullopt;
    record.document = document.toString();
    record.base.size = *size;
    record.base.modifiedMs = *modified;
    record.base.sha256 = digest.toString().toLatin1();
    record.processId = *process;
    // The host is the one part read without a check: where it is missing it becomes an empty text
    // and the record still stands.
    record.host = object.value(QStringLiteral("host")).toString();
    record.kept = QDateTime::fromString(object.value(QStringLiteral("kept")).toString(), Qt::ISODateWithMs);
    if (record.document.isEmpty() || !record.kept.isValid())
        return std::nullopt;

    const QJsonValue list = object.value(QStringLiteral("objects"));
    const QJsonArray objects = list.toArray();
    // Checked before any object is stored, since the loop below writes to the slot after the count
    // without looking at the capacity again.
    if (!list.isArray() || objects.size() > ObjectList::Capacity)
        return std::nullopt;
    for (const QJsonValue kept : objects) {
        // The first object goes to slot 1 while the count is 0. The count rises only after a
        // successful read, so it never includes a half-read object.
        if (!readObject(kept, record.objects[record.objects.count + 1]))
            return std::nullopt;
        record.objects.count += 1;
    }
    const QJsonObject settings = object.value(QStringLiteral("settings")).toObject();
    // Keys, labels and values are parallel arrays matched by position; each must have its full
    // length, or a value could end up under another key.
    if (!readTexts(settings.value(QStringLiteral("keys")), record.settings.key)
        || !readTexts(settings.value(QStringLiteral("labels")), record.settings.label)
        || !readTexts(settings.value(QStringLiteral("values")), record.settings.value))
        return std::nullopt;
    return record;
}
