/*
 * Holds one colour that can be changed through setColor, while name and group are fixed at
 * construction.
 */
#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

// A further named colour of a scheme, brought by a skin: its name, colour and group word.
class USkinColorEntry : public CmObject {
    QM_CLASS(USkinColorEntry, CmObject)
public:
    USkinColorEntry(const char8* name, const UColor& color, int32 group)
        : m_name(name)
        , m_color(color)
        , m_group(group)
    {
    }
    USkinColorEntry(const USkinColorEntry& other)
        : CmObject(other)
        , m_name(other.m_name)
        , m_color(other.m_color)
        , m_group(other.m_group)
    {
    }
    // Without assignment an entry cannot take over another's name or group; copies are made
    // through the copy constructor.
    USkinColorEntry& operator=(const USkinColorEntry&) = delete;

    // Gives a new, independent object, and the caller takes charge of deleting it: recolouring the
    // clone leaves this entry as it was.
    [[nodiscard]] CmObject* clone() const override { return new USkinColorEntry(*this); }

    const String& getName() const { return m_name; }
    const UColor& getColor() const { return m_color; }
    void setColor(const UColor& color) { m_color = color; }
    int32 getGroup() const { return m_group; }

private:
    String m_name;
    UColor m_color;
    int32 m_group = 0;
};

} // namespace Quillmark
