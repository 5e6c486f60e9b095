#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// One titled link of a link collection, with the category that groups it in a menu. The
// id "Separator" makes the entry a menu separator.
class ULinkCollectionEntry : public CmObject {
    QM_CLASS(ULinkCollectionEntry, CmObject)
public:
    static constexpr const char8* kSeparatorId = "Separator";

    ULinkCollectionEntry(const char8* id, const char16* title, const char16* address, const char16* category);
    ULinkCollectionEntry(const ULinkCollectionEntry& other) = default;
    ULinkCollectionEntry& operator=(const ULinkCollectionEntry&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new ULinkCollectionEntry(*this); }

    const String& getId() const { return m_id; }
    const String& getTitle() const { return m_title; }
    const String& getAddress() const { return m_address; }
    const String& getCategory() const { return m_category; }
    bool isSeparator() const { return m_id == kSeparatorId; }

private:
    String m_id;
    String m_title;
    String m_address;
    String m_category;
};

} // namespace Quillmark
