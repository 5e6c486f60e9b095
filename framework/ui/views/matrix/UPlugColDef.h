#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UBitmap;

// A column of a matrix value's definition: the name under which the data provider knows
// it, its kind with flags, the justification of its text and the picture of a bitmap
// column.
class UPlugColDef : public CmObject {
    QM_CLASS(UPlugColDef, CmObject)
public:
    // The kinds, in the low 16 bits: the skin's column "style" words.
    static constexpr uint32 kText = 0x1;
    static constexpr uint32 kCounter = 0x2;
    static constexpr uint32 kCheckBox = 0x4;
    static constexpr uint32 kCheckMark = 0x8;
    static constexpr uint32 kBitmap = 0x10;
    static constexpr uint32 kKindMask = 0xFFFF;
    // The flags, in the high bits: the user can change the cell, only by a double click.
    static constexpr uint32 kEdit = 0x10000;
    static constexpr uint32 kDoubleClick = 0x20000;

    // The column holds a reference to bitmap (may be null).
    UPlugColDef(const char8* name, uint32 kindAndFlags, int32 alignment, UBitmap* bitmap);
    // Shares the bitmap.
    UPlugColDef(const UPlugColDef& other);
    UPlugColDef& operator=(const UPlugColDef&) = delete;
    ~UPlugColDef() override;

    [[nodiscard]] CmObject* clone() const override;

    const String& getName() const { return m_name; }
    uint32 getKind() const { return m_kindAndFlags & kKindMask; }
    bool hasFlag(uint32 flag) const { return (m_kindAndFlags & flag) != 0; }
    int32 getAlignment() const { return m_alignment; }
    UBitmap* getBitmap() const { return m_bitmap; }

private:
    String m_name;
    uint32 m_kindAndFlags;
    int32 m_alignment;
    IPtr<UBitmap> m_bitmap;
};

} // namespace Quillmark
