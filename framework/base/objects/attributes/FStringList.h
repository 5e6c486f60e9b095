#pragma once

#include "base/objects/attributes/FAttrList.h"

#include <memory>
#include <vector>

namespace Quillmark {

class String;

// A list of UTF-16 texts in an attribute tree. A list that owns its texts holds heap
// copies that it frees; another borrows the callers' texts, which must outlive it.
class FStringList : public FAttrList {
    QM_CLASS(FStringList, FAttrList)
public:
    explicit FStringList(bool ownsTexts)
        : m_ownsTexts(ownsTexts)
    {
    }
    // Position 0 and copies of the texts, whatever the other list owns.
    FStringList(const FStringList& other);
    FStringList& operator=(const FStringList&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new FStringList(*this); }

    int32 count() const override { return static_cast<int32>(m_texts.size()); }
    bool ownsTexts() const { return m_ownsTexts; }

    // The item at the position, which then advances; false or null at the end.
    bool nextString(String& text);
    const char16* nextText();
    // Null at or past the count.
    const char16* textAt(int32 index) const;
    // Appends a copy when the list owns its texts, else the caller's pointer. With copy or
    // markOwning the list first comes to own all its texts, so that no copy goes unfreed.
    // A null text appends nothing.
    void appendText(const char16* text, bool copy, bool markOwning);
    // Replaces every borrowed text by a copy; the list owns its texts from then on.
    void makeOwned();

private:
    // A heap copy of text, kept in m_copies.
    const char16* keepCopy(const char16* text);

    std::vector<const char16*> m_texts;
    // The copies the list owns: every text of an owning list.
    std::vector<std::unique_ptr<char16[]>> m_copies;
    bool m_ownsTexts;
};

} // namespace Quillmark
