/*
 * Builds, copies and destroys a column description here, where UBitmap is a complete type, as the
 * counted reference to the picture is taken and released.
 */
#include "ui/views/matrix/UPlugColDef.h"

#include "ui/graphics/UBitmap.h"

namespace Quillmark {

UPlugColDef::UPlugColDef(const char8* name, uint32 kindAndFlags, int32 alignment, UBitmap* bitmap)
    : m_name(name)
    , m_kindAndFlags(kindAndFlags)
    , m_alignment(alignment)
    , m_bitmap(bitmap)
{
}

UPlugColDef::UPlugColDef(const UPlugColDef& other) = default;

UPlugColDef::~UPlugColDef() = default;

CmObject* UPlugColDef::clone() const
{
    return new UPlugColDef(*this);
}

} // namespace Quillmark
