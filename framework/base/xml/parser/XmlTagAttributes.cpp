/*
 * Collects a start tag's attributes in one growing text buffer, with an entry of offsets and
 * lengths for each. Offsets rather than pointers are stored, so entries survive the move to a
 * larger buffer. Both ways of adding first make sure that kHeadBytes stay free behind the text,
 * because nameHead reads that many bytes from any name's start.
 */
#include "base/xml/parser/XmlTagAttributes.h"

#include "base/core/runtime/Assert.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Quillmark {

namespace {

// The text's first size, which most tags' attributes fit.
constexpr size_t kFirstTextSize = 256;

} // namespace

void XmlTagAttributes::add(std::string_view name, std::string_view value, bool gainedHighChar)
{
    const size_t nameAt = m_used;
    const size_t valueAt = nameAt + name.size();
    // The 1 is the value's NUL: "ab" and "xyz" take 2 + 3 + 1 = 6 bytes.
    const size_t end = valueAt + value.size() + 1;
    if (end + kHeadBytes > m_capacity)
        reserveText(end + kHeadBytes);
    char8* text = m_text.get();
    // An empty view may carry no pointer at all.
    if (!name.empty())
        std::memcpy(text + nameAt, name.data(), name.size());
    if (!value.empty())
        std::memcpy(text + valueAt, value.data(), value.size());
    text[end - 1] = 0;
    m_used = end;
    m_entries.push_back({ uint32(nameAt), uint32(name.size()), uint32(valueAt), uint32(value.size()), gainedHighChar });
}

void XmlTagAttributes::addSpan(std::string_view name, std::string_view value, bool gainedHighChar)
{
    QM_ASSERT(value.data() >= name.data() + name.size() && value.data()[value.size()] == 0,
        "a name, then a terminated value in the same text");
    // The distance holds in the copy too. For id="x" it is 4, and the span is 4 + 1 + 1 = 6 bytes,
    // the last one the NUL.
    const auto valueOffset = size_t(value.data() - name.data());
    const size_t span = valueOffset + value.size() + 1;
    if (m_used + span + kHeadBytes > m_capacity)
        reserveText(m_used + span + kHeadBytes);
    std::memcpy(m_text.get() + m_used, name.data(), span);
    const auto nameAt = uint32(m_used);
    m_used += span;
    m_entries.push_back({ nameAt, uint32(name.size()), uint32(nameAt + valueOffset), uint32(value.size()), gainedHighChar });
}

void XmlTagAttributes::reserveText(size_t size)
{
    // Doubling keeps repeated adding cheap; a single larger request is met exactly.
    const size_t capacity = std::max({ size, m_capacity * 2, kFirstTextSize });
    auto grown = std::make_unique_for_overwrite<char8[]>(capacity);
    if (m_used > 0)
        std::memcpy(grown.get(), m_text.get(), m_used);
    m_text = std::move(grown);
    m_capacity = capacity;
}

void XmlTagAttributes::clear()
{
    m_used = 0;
    m_entries.clear();
}

} // namespace Quillmark
