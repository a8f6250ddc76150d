#pragma once
// A parsed profile file: ordered sections of "Key=Value" parameters, as the
// driver and the product's settings files use them. The text form is read and
// written by ProfileText.h, files by ProfileFile.h.

#include "core/ProfileSection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Text encoding of a profile on disk: Windows-1252, or the Unicode form that its
// byte-order mark names.
enum class ProfileEncoding { Windows1252, Utf8Bom, Utf16LeBom, Utf16BeBom };

// Owns its sections; freed with the object (TAVintpDeleteIntpHandle is the
// destructor).
class ProfileTree {
public:
    ProfileTree() = default;
    explicit ProfileTree(QString path) : m_path(std::move(path)) { }   // TAVintpNewProfileIntpHandle

    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    ProfileEncoding encoding() const { return m_encoding; }
    void setEncoding(ProfileEncoding e) { m_encoding = e; }

    int sectionCount() const { return int(m_sections.size()); }
    ProfileSection &section(int position) { return *m_sections.at(size_t(position)); }
    const ProfileSection &section(int position) const { return *m_sections.at(size_t(position)); }

    // TAVintpInsertIntpHandleLast
    ProfileSection &appendSection(std::unique_ptr<ProfileSection> section);
    ProfileSection &appendSection(const QString &name);
    // TAVintpRemoveAt: unlinks the section at a position and hands it to the caller.
    std::unique_ptr<ProfileSection> removeAt(int position);

    // TAVintpGetProfileSectionByName: the next section of that name (letter case
    // ignored) after the one this call returned last; nullptr when there is none,
    // after which the next call starts again from the first section. Asking for
    // another name also starts from the first section.
    ProfileSection *nextSectionByName(const QString &name);
    // First section of that name, independent of the search position above.
    ProfileSection *findSection(const QString &name);
    void resetSearch();   // TAVintpResetIntpHandlePos

    // TAVintpGetNextProfileSection: walks in file order; `position` starts at 0
    // and is advanced past the section returned.
    ProfileSection *nextSection(int &position);

    // Lines that stood before the first section.
    QStringList &leadingLines() { return m_leading; }
    const QStringList &leadingLines() const { return m_leading; }

private:
    QString m_path;
    ProfileEncoding m_encoding = ProfileEncoding::Windows1252;
    QStringList m_leading;
    std::vector<std::unique_ptr<ProfileSection>> m_sections;
    QString m_searchName;
    int m_searchNext = 0;
};
