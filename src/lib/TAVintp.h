#pragma once
// Profile files: ordered sections of "Key=Value" parameters, as the driver and the
// product's settings files use them. Also the settings-by-file-name access and the
// program's command line.
//
// Syntax read and written:
//   [Name]        starts a section (blanks around the name trimmed)
//   Key=Value     a parameter of the current section; the first '=' splits,
//                 blanks around key and value trimmed
//   ;text         a comment line, kept where it stood
// Other lines (text without '=', an unclosed '[', lines before the first section)
// are kept verbatim as comment lines so that a rewrite never loses them.

#include <QString>
#include <QStringList>
#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

class TAVfileHandle;

// Text encoding of a profile on disk.
enum class ProfileEncoding { Windows1252, Utf8Bom };

// The marker passed when sections and parameters are created. It has no visible
// effect on what is written.
inline const QString ProfileMarker = QStringLiteral("\u2026");

struct ProfileParam {
    QString name;
    QString value;
};

// One line that is not a parameter: a comment or a line the parser kept verbatim.
// It stays before the parameter at index `beforeParam` (== params.size(): at the end).
struct ProfileComment {
    int beforeParam = 0;
    QString text;
};

class ProfileSection {
public:
    explicit ProfileSection(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    const std::vector<ProfileParam> &params() const { return m_params; }
    const std::vector<ProfileComment> &comments() const { return m_comments; }

    // First parameter of that name (letter case ignored), or nullptr.
    ProfileParam *param(const QString &name);
    const ProfileParam *param(const QString &name) const;
    // Value of the named parameter, or nothing when it is missing.
    std::optional<QString> value(const QString &name) const;

    // TAVintpInsertIntpObjectLast
    ProfileParam &appendParam(const QString &name, const QString &value);
    // Sets an existing parameter's value or appends a new one.
    void setValue(const QString &name, const QString &value);
    void appendComment(const QString &text);

private:
    QString m_name;
    std::vector<ProfileParam> m_params;
    std::vector<ProfileComment> m_comments;
};

// A parsed profile. Owns its sections; freed with the object
// (TAVintpDeleteIntpHandle is the destructor).
class ProfileTree {
public:
    ProfileTree() = default;
    explicit ProfileTree(QString path) : m_path(std::move(path)) {}   // TAVintpNewProfileIntpHandle

    const QString &path() const { return m_path; }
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
    // ignored) after the one this call returned last; nullptr when there is none.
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

// Parsing never fails on content: every byte sequence gives a tree.
// TAVintpReadProfileString
ProfileTree TAVintpReadProfileString(const QString &text);
// Decodes raw file bytes (Windows-1252, or UTF-8 after a byte-order mark).
ProfileTree TAVintpReadProfileBytes(const QByteArray &bytes);
// TAVintpReadProfileFile: reads the whole open file from its start.
// Nothing when the file cannot be read.
std::optional<ProfileTree> TAVintpReadProfileFile(TAVfileHandle &file);

// TAVintpWriteToString: the profile text with CR LF line ends.
QString TAVintpWriteToString(const ProfileTree &tree);
// The bytes written to disk in the tree's encoding.
QByteArray TAVintpWriteToBytes(const ProfileTree &tree);

struct WriteResult {
    bool ok = false;
    QString error;     // the reason, for a message, when !ok
    explicit operator bool() const { return ok; }
};
// TAVintpWriteToFile: atomic replace (temporary file in the same folder, flushed,
// renamed over the target). On failure the old file is untouched.
WriteResult TAVintpWriteToFile(const ProfileTree &tree, const QString &physicalPath);

// Settings by bare file name, looked up in the Win: folder. A missing file,
// section or key yields the default; a write creates what is missing.
QString TAVintpGetProfileString(const QString &fileName, const QString &section,
                                const QString &key, const QString &defaultValue);
int TAVintpGetProfileInt(const QString &fileName, const QString &section,
                         const QString &key, int defaultValue);
bool TAVintpSetProfileString(const QString &fileName, const QString &section,
                             const QString &key, const QString &value);

// The command line: options "/X=value", letter case of X ignored; a value in
// double quotation marks may hold blanks.
class CommandLine {
public:
    struct Entry {
        QString name;
        QString value;
    };
    const std::vector<Entry> &entries() const { return m_entries; }
    // TAVintpGetCmdLineEntryByName
    std::optional<QString> entry(const QString &name) const;

private:
    friend CommandLine TAVintpReadCmdLineString(const QString &);
    std::vector<Entry> m_entries;
};
// TAVintpReadCmdLineString: parses a complete command-line text (program name
// excluded).
CommandLine TAVintpReadCmdLineString(const QString &commandLine);
