/*
 * Holds a list of words with one colour, blue at first, and tells whether a word is among them.
 */
#include "ui/controls/textstream/UKeywordList.h"

#include "base/objects/text/CmString.h"
#include "base/objects/text/CmTmpString.h"

namespace Quillmark {

UKeywordList::UKeywordList()
    : m_color(kBlue)
{
    // The container deletes the strings that addKeyword creates with new.
    m_keywords.setOwnership(CmContainer::kOwned);
}

UKeywordList::UKeywordList(const char16* const* words)
    : UKeywordList()
{
    addKeywords(words);
}

UKeywordList::UKeywordList(const UKeywordList& other)
    : CmObject(other)
    , m_color(other.m_color)
    , m_keywords(other.m_keywords)
{
}

void UKeywordList::addKeyword(const char16* word)
{
    if (word)
        m_keywords.add(new CmString(word));
}

void UKeywordList::addKeywords(const char16* const* words)
{
    // The array must end in a null pointer; a null array adds nothing.
    for (; words && *words; ++words)
        addKeyword(*words);
}

bool UKeywordList::contains(const char16* word) const
{
    if (!word)
        return false;
    CmTmpString probe(word);
    return m_keywords.contains(&probe);
}

} // namespace Quillmark
