// The profile tree in memory: sections, parameters, kept comment lines and the
// search position of the lookup by section name.
#include "core/ProfileTree.h"

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}   // namespace

// ---- ProfileSection ----------------------------------------------------------

ProfileParam *ProfileSection::param(const QString &name)
{
    for (ProfileParam &p : m_params) {
        if (sameName(p.name, name))
            return &p;
    }
    return nullptr;
}

const ProfileParam *ProfileSection::param(const QString &name) const
{
    // The non-const overload only looks through the parameters, so the cast changes nothing in
    // this section.
    return const_cast<ProfileSection *>(this)->param(name);
}

// An absent name gives nothing, whereas a parameter written as "Key=" gives an empty string. Of
// duplicate names the first one answers.
std::optional<QString> ProfileSection::value(const QString &name) const
{
    if (const ProfileParam *p = param(name))
        return p->value;
    return std::nullopt;
}

int ProfileSection::paramLine(int index) const
{
    // The append methods below do not extend the line list, so it can be shorter than the
    // parameter list; an index it does not cover gives 0.
    return index >= 0 && size_t(index) < m_paramLines.size() ? m_paramLines.at(size_t(index)) : 0;
}

ProfileParam &ProfileSection::appendParam(const QString &name, const QString &value)
{
    // Comments behind the last parameter must stay behind the new one. With two parameters such a
    // comment has beforeParam 2; it becomes 3, the count after the append.
    for (ProfileComment &c : m_comments) {
        if (c.beforeParam >= int(m_params.size()))
            c.beforeParam = int(m_params.size()) + 1;
    }
    m_params.push_back(ProfileParam{name, value});
    return m_params.back();
}

// Leaves the comments where they are: one added after two parameters keeps beforeParam 2 and so
// stands before the parameter appended here. This suits adding lines in file order.
ProfileParam &ProfileSection::appendParamInOrder(const QString &name, const QString &value)
{
    m_params.push_back(ProfileParam{name, value});
    return m_params.back();
}

// Changes only the first parameter of that name; later duplicates keep their values. A new name
// goes in ahead of the trailing comments' position.
void ProfileSection::setValue(const QString &name, const QString &value)
{
    if (ProfileParam *p = param(name))
        p->value = value;
    else
        appendParam(name, value);
}

void ProfileSection::appendComment(const QString &text)
{
    m_comments.push_back(ProfileComment{int(m_params.size()), text});
}

// ---- ProfileTree ---------------------------------------------------------------

ProfileSection &ProfileTree::appendSection(std::unique_ptr<ProfileSection> section)
{
    // The list must hold no null pointer, because the lookups dereference its entries unchecked.
    if (!section)
        section = std::make_unique<ProfileSection>();
    m_sections.push_back(std::move(section));
    return *m_sections.back();
}

ProfileSection &ProfileTree::appendSection(const QString &name)
{
    return appendSection(std::make_unique<ProfileSection>(name));
}

std::unique_ptr<ProfileSection> ProfileTree::removeAt(int position)
{
    if (position < 0 || position >= sectionCount())
        return nullptr;
    auto it = m_sections.begin() + position;
    std::unique_ptr<ProfileSection> removed = std::move(*it);
    m_sections.erase(it);
    // A search by name goes on with the section that followed the removed one.
    if (position < m_searchNext)
        --m_searchNext;
    return removed;
}

ProfileSection *ProfileTree::nextSectionByName(const QString &name)
{
    // Letter case does not count as another name, so asking for "a" after "A" continues the same
    // search.
    if (!sameName(name, m_searchName)) {
        m_searchName = name;
        m_searchNext = 0;
    }
    for (int i = m_searchNext; i < sectionCount(); ++i) {
        if (sameName(m_sections[size_t(i)]->name(), name)) {
            m_searchNext = i + 1;
            return m_sections[size_t(i)].get();
        }
    }
    resetSearch();
    return nullptr;
}

ProfileSection *ProfileTree::findSection(const QString &name)
{
    for (auto &s : m_sections) {
        if (sameName(s->name(), name))
            return s.get();
    }
    return nullptr;
}

void ProfileTree::resetSearch()
{
    m_searchName.clear();
    m_searchNext = 0;
}

ProfileSection *ProfileTree::nextSection(int &position)
{
    // At the end the position is left unchanged.
    if (position < 0 || position >= sectionCount())
        return nullptr;
    return m_sections[size_t(position++)].get();
}
