#pragma once
// Profile files: ordered sections of "Key=Value" parameters, as the driver and the
// product's settings files use them. Also the settings-by-file-name access and the
// program's command line.
//
// Syntax read and written, line by line (a line ends at CR LF, LF or a lone CR):
//   [Name]        a line that, blanks trimmed, begins with '[' and ends with ']'
//                 starts a section; the name is the text between, blanks trimmed
//                 (it may be empty and may hold brackets)
//   Key=Value     a parameter of the current section; the first '=' splits,
//                 blanks around key and value trimmed ("=x" is a parameter with
//                 an empty name)
//   ;text         a comment line, kept where it stood
// Every other line is kept verbatim as a comment line and written back where it
// stood: blank lines, text without '=', an unclosed '[', and every line before the
// first section (ProfileTree::leadingLines). NUL bytes, control characters and
// very long lines are ordinary text; no input makes parsing fail.
//
// Encoding: a file is Windows-1252 (Cp1252.h), unless it begins with the UTF-8
// byte-order mark; then it is UTF-8 (invalid sequences read as U+FFFD) and is
// written back as UTF-8 with the mark. Writing a Windows-1252 tree puts '?' for a
// character the code page cannot hold. Every line is written with CR LF.
//
// What a caller builds is written so that it cannot break the file's structure:
// a line break inside a name, value or comment is written as a blank, and a
// comment that would read back as a section or parameter gets a leading ';'.
// Parameters are written as "Key=Value"; blanks around names and values are not
// written (they would not be read back). A parameter name that holds '=' or
// begins with ';' or '[' does not survive a write and read. Everything the parser
// produced does: a tree written and read back has the same sections, parameters
// and comment lines in the same order, and writing it again gives the same bytes.

#include <QString>
#include <QStringList>
#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

class TAVfileHandle;
class ProfileTree;

// Text encoding of a profile on disk.
enum class ProfileEncoding { Windows1252, Utf8Bom };

// The marker the design passes when sections and parameters are created. It has
// no effect on what is written, so the operations here do not take it.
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

    // TAVintpInsertIntpObjectLast: appends after the last parameter, before the
    // comment lines that end the section (such as the blank line before the next
    // section), which stay at its end.
    ProfileParam &appendParam(const QString &name, const QString &value);
    // Sets an existing parameter's value or appends a new one.
    void setValue(const QString &name, const QString &value);
    // Appends a comment line at the end of the section.
    void appendComment(const QString &text);

private:
    friend ProfileTree TAVintpReadProfileString(const QString &text);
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

// Parsing never fails on content: every byte sequence gives a tree. A text that
// is no profile text gives a tree without sections (sectionCount() == 0).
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

// Settings by bare file name, looked up in the Win: folder (a name with an alias
// or an absolute path is taken as it is). The first section of that name counts.
// A missing file, section or key yields the default; a file that cannot be read
// counts as missing. A write creates what is missing (the Win: folder, the file,
// the section, the key), keeps the rest of the file as it was, and replaces the
// file atomically; it returns false, and changes nothing, when the file exists but
// cannot be read or the new file cannot be written.
QString TAVintpGetProfileString(const QString &fileName, const QString &section,
                                const QString &key, const QString &defaultValue);
// The number at the start of the value (blanks skipped, an optional sign, digits);
// the default when the key is missing or its value does not begin with a number.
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
// excluded). Blanks separate the arguments; a double quotation mark starts or
// ends a quoted stretch, in which blanks are kept, and is itself dropped. An
// argument "/Name=value" or "/Name" is an option; when an option is given twice
// the last one counts. Other arguments are kept as entries with an empty name.
CommandLine TAVintpReadCmdLineString(const QString &commandLine);
// The arguments of a command-line text, split as TAVintpReadCmdLineString splits
// them: blanks separate, quotation marks group and are dropped, "" is an empty
// argument.
QStringList TAVintpSplitCmdLine(const QString &commandLine);
// The command-line text for TAVintpReadCmdLineString from the program's
// arguments as QCoreApplication::arguments() gives them (program first, skipped);
// an argument holding a blank, or an empty one, is put in quotation marks.
QString TAVintpCommandLineText(const QStringList &arguments);
