#pragma once

#include "base/objects/containers/CmHashTable.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// Words that a text viewer draws in the list's colour (opaque blue at first), kept as
// CmStrings in a hash table that owns them. Lookups compare exactly.
class UKeywordList : public CmObject {
    QM_CLASS(UKeywordList, CmObject)
public:
    static constexpr int32 kBuckets = 20;

    UKeywordList();
    // words ends with a null entry.
    explicit UKeywordList(const char16* const* words);
    UKeywordList(const UKeywordList& other);
    UKeywordList& operator=(const UKeywordList&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UKeywordList(*this); }

    void addKeyword(const char16* word);
    // Up to the first null entry.
    void addKeywords(const char16* const* words);
    bool contains(const char16* word) const;

    const UColor& getColor() const { return m_color; }
    void setColor(const UColor& color) { m_color = color; }

private:
    UColor m_color;
    CmHashTable m_keywords { kBuckets };
};

} // namespace Quillmark
