#include "base/objects/attributes/FStringList.h"

#include "base/core/string/String.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Quillmark {
namespace {

std::unique_ptr<char16[]> copyText(const char16* text)
{
    size_t length = std::char_traits<char16>::length(text);
    auto copy = std::make_unique<char16[]>(length + 1);
    std::copy_n(text, length + 1, copy.get());
    return copy;
}

} // namespace

FStringList::FStringList(const FStringList& other)
    : FAttrList(other)
    , m_texts(other.m_texts)
    , m_ownsTexts(false)
{
    position = 0;
    makeOwned();
}

bool FStringList::nextString(String& text)
{
    const char16* next = nextText();
    if (!next)
        return false;
    text.assign(next);
    return true;
}

const char16* FStringList::nextText()
{
    return hasNext() ? m_texts[static_cast<size_t>(position++)] : nullptr;
}

const char16* FStringList::textAt(int32 index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_texts[static_cast<size_t>(index)];
}

void FStringList::appendText(const char16* text, bool copy, bool markOwning)
{
    if (copy || markOwning)
        makeOwned();
    if (text)
        m_texts.push_back(m_ownsTexts ? keepCopy(text) : text);
}

void FStringList::makeOwned()
{
    if (m_ownsTexts)
        return;
    for (const char16*& text : m_texts)
        text = keepCopy(text);
    m_ownsTexts = true;
}

const char16* FStringList::keepCopy(const char16* text)
{
    m_copies.push_back(copyText(text));
    return m_copies.back().get();
}

} // namespace Quillmark
