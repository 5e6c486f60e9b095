#pragma once

#include "ui/application/lists/UStringList.h"

namespace Quillmark {

// A string list that shows translated texts sorted by their translation and keeps a second
// string for every row: the untranslated source, or a key the caller gives. Each row is a
// CmStringWithId whose id is the position of its key.
class UStringListWithTranslation : public UStringList {
    QM_CLASS(UStringListWithTranslation, UStringList)
public:
    UStringListWithTranslation(const URect& frame, uint64 style, const char16* title = nullptr);

    // A new list with the same frame, style, rows, keys, font, bold row and selection.
    [[nodiscard]] CmObject* clone() const override;

    // With translate the row shows text translated and keeps text as its key; without, the
    // row shows text and keeps key (null for an empty key).
    void addTranslatedString(const char16* text, bool translate, const char16* key);
    // The row's shown text, or its key; null for a row or key that does not exist.
    const String* getStringOf(int32 row, bool shown) const;
    void removeAll();

private:
    CmLinkedList m_keys;
};

} // namespace Quillmark
