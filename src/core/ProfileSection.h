#pragma once
// One section of a profile file: its name, its "Key=Value" parameters in order,
// and the comment lines that stand between them.

#include <QString>
#include <optional>
#include <vector>

class ProfileTree;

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
    explicit ProfileSection(QString name = {}) : m_name(std::move(name)) { }

    const QString &name() const { return m_name; }
    // The line number (from 1) of the section's header, and of the parameter at
    // an index, in the text it was read from; 0 for what was not read from a text.
    int line() const { return m_line; }
    int paramLine(int index) const;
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
    // Appends after every line of the section, comment lines at its end too, so
    // that lines appended one by one with appendComment stand in that order.
    ProfileParam &appendParamInOrder(const QString &name, const QString &value);
    // Sets an existing parameter's value or appends a new one.
    void setValue(const QString &name, const QString &value);
    // Appends a comment line at the end of the section.
    void appendComment(const QString &text);

private:
    friend class ProfileLineReader;
    QString m_name;
    int m_line = 0;
    std::vector<int> m_paramLines;
    std::vector<ProfileParam> m_params;
    std::vector<ProfileComment> m_comments;
};
