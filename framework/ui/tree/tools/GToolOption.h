#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/cursor/UCursor.h"

namespace Quillmark {

// One variant of a tool: the name shown as its menu entry, the value that identifies it
// (what GTool::setOption takes), and an icon and a cursor, each held with a reference or
// null. A copy holds references of its own.
class GToolOption : public CmObject {
    QM_CLASS(GToolOption, CmObject)
public:
    GToolOption(const char16* name, int32 value, UBitmap* icon, UCursor* cursor);
    GToolOption(const GToolOption& other) = default;
    GToolOption& operator=(const GToolOption&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GToolOption(*this); }

    const String& getName() const { return m_name; }
    int32 getValue() const { return m_value; }
    UBitmap* getIcon() const { return m_icon; }
    UCursor* getCursor() const { return m_cursor; }

private:
    String m_name;
    int32 m_value;
    IPtr<UBitmap> m_icon;
    IPtr<UCursor> m_cursor;
};

} // namespace Quillmark
