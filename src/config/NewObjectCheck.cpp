// The checks of an object about to be added.
#include "config/NewObjectCheck.h"

#include "model/ObjectList.h"

std::optional<NewObjectFinding> checkRoomForObject(int count, const QString &kind)
{
    if (count < ObjectList::Capacity)
        return std::nullopt;
    return NewObjectFinding{NewObjectFindingCode::ListFull,
                            QStringLiteral("Can not add more ") + kind
                                + QStringLiteral("s. The maximum number of ") + kind + QStringLiteral("s is ")
                                + QString::number(ObjectList::Capacity) + QStringLiteral("."),
                            QString()};
}

std::optional<NewObjectFinding> checkNameIsFree(const QString &name, const QString &kind,
                                                const NameIsTaken &isTaken)
{
    if (!isTaken(name))
        return std::nullopt;
    return NewObjectFinding{NewObjectFindingCode::NameTaken,
                            QStringLiteral("The ") + kind + QStringLiteral(" ") + name
                                + QStringLiteral(" already exists."),
                            name};
}

std::optional<NewObjectFinding> checkNewObject(int count, const QString &name, const QString &kind,
                                               const NameIsTaken &isTaken)
{
    if (std::optional<NewObjectFinding> full = checkRoomForObject(count, kind))
        return full;
    return checkNameIsFree(name, kind, isTaken);
}
