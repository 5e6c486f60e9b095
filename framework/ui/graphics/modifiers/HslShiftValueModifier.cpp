#include "ui/graphics/modifiers/HslShiftValueModifier.h"

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

HslShiftValueModifier::HslShiftValueModifier(UValue* saturationSource, UValue* lightnessSource, int32 flags)
    : HslShiftModifier(0, 0)
    , m_saturationSource(saturationSource)
    , m_lightnessSource(lightnessSource)
    , m_flags(flags)
{
    for (UValue* source : { saturationSource, lightnessSource })
        if (source)
            source->addDependent(this);
    m_saturationShift = readShift(saturationSource, kNegateSaturation);
    m_lightnessShift = readShift(lightnessSource, kNegateLightness);
}

HslShiftValueModifier::~HslShiftValueModifier()
{
    for (UValue* source : { m_saturationSource.get(), m_lightnessSource.get() })
        if (source)
            source->removeDependent(this);
}

void HslShiftValueModifier::notify(CmObject* sender, int32 message)
{
    if (message != UValue::kChanged)
        return;
    if (sender == m_saturationSource.get())
        m_saturationShift = readShift(m_saturationSource.get(), kNegateSaturation);
    else if (sender == m_lightnessSource.get())
        m_lightnessShift = readShift(m_lightnessSource.get(), kNegateLightness);
    else
        return;
    flush();
}

int32 HslShiftValueModifier::readShift(UValue* source, int32 negateFlag) const
{
    if (!source)
        return 0;
    int32 value = source->getValue();
    return (m_flags & negateFlag) ? -value : value;
}

} // namespace Quillmark
