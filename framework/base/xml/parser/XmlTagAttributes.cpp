#include "base/xml/parser/XmlTagAttributes.h"

#include "base/core/runtime/Assert.h"

#include <cstring>

namespace Quillmark {

const XmlTagAttributes::Entry& XmlTagAttributes::entry(int32 index) const
{
    QM_ASSERT(index >= 0 && index < count(), "an index of an attribute in the list");
    return m_entries[size_t(index)];
}

std::string_view XmlTagAttributes::name(int32 index) const
{
    const Entry& found = entry(index);
    return std::string_view(m_text.data() + found.nameAt, found.nameLength);
}

const char8* XmlTagAttributes::value(int32 index) const { return m_text.data() + entry(index).valueAt; }

int32 XmlTagAttributes::valueLength(int32 index) const { return int32(entry(index).valueLength); }

bool XmlTagAttributes::gainedHighChar(int32 index) const { return entry(index).gainedHighChar; }

void XmlTagAttributes::add(std::string_view name, std::string_view value, bool gainedHighChar)
{
    const auto nameAt = uint32(m_text.size());
    const auto valueAt = uint32(nameAt + name.size());
    m_text.resize(valueAt + value.size() + 1);
    // An empty view may carry no pointer at all.
    if (!name.empty())
        std::memcpy(m_text.data() + nameAt, name.data(), name.size());
    if (!value.empty())
        std::memcpy(m_text.data() + valueAt, value.data(), value.size());
    m_text.back() = 0;
    m_entries.push_back({ nameAt, uint32(name.size()), valueAt, uint32(value.size()), gainedHighChar });
}

void XmlTagAttributes::clear()
{
    m_text.clear();
    m_entries.clear();
}

} // namespace Quillmark
