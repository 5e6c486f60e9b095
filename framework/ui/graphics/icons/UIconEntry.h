#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmILink.h"
#include "ui/graphics/UBitmap.h"

namespace Quillmark {

// One entry of the icon cache: a key (a CmString for a named icon, an FFileType for a file
// type; one reference) and two icon slots, either of which may be empty. Standard icons are
// in slot 0.
class UIconEntry : public CmILink {
    QM_CMOBJECT_CLASS(UIconEntry, CmILink)
public:
    static constexpr int32 kSlots = 2;

    UIconEntry() = default;
    // The icon (a reference of its own) in slot, the other slot empty.
    UIconEntry(CmObject* key, UBitmap* icon, int32 slot);
    // The same key and icons; the copy has no successor.
    UIconEntry(const UIconEntry& other);
    UIconEntry& operator=(const UIconEntry&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UIconEntry(*this); }

    CmObject* getKey() const { return m_key.get(); }
    UBitmap* getIcon(int32 slot) const;
    // Replaces the icon of slot, releasing the old one; the same icon changes nothing.
    void setIcon(int32 slot, UBitmap* icon);

private:
    IPtr<CmObject> m_key;
    IPtr<UBitmap> m_icons[kSlots];
};

} // namespace Quillmark
