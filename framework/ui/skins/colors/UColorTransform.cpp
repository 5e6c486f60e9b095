#include "ui/skins/colors/UColorTransform.h"

namespace Quillmark {

UColorTransform::UColorTransform(const UColorTransform& other)
    : FObject()
    , IColorTransform()
    , m_groupMask(other.m_groupMask)
    , m_hue(other.m_hue)
    , m_saturation(other.m_saturation)
    , m_luminance(other.m_luminance)
    , m_enabled(other.m_enabled)
{
}

tresult UColorTransform::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IColorTransform>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

} // namespace Quillmark
