#include "ui/graphics/skin/UNamedColor.h"

namespace Quillmark {

UNamedColor::UNamedColor(const char8* name, StandardColor standardDefault)
    : UNamedColor(name, UColor(standardDefault))
{
}

UNamedColor::UNamedColor(const char8* name, const UColor& defaultColor)
    : m_name(name ? name : "")
    , m_default(defaultColor.getArgb())
{
    resolve();
}

void UNamedColor::onSkinReloaded()
{
    resolve();
}

void UNamedColor::resolve()
{
    // The by-name constructor asks the skin first, then reads the name as a literal.
    UColor::operator=(UColor(m_name.narrowText(), UColor(m_default)));
}

} // namespace Quillmark
