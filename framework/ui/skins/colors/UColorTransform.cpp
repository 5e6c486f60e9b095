/*
 * Holds one recolouring and derives the name under which a skin describes a group's transform.
 * Ranges and defaults are only recorded here; the current shift changes through its own setters,
 * and for a group's transform that shift alone decides isEnabled.
 */
#include "ui/skins/colors/UColorTransform.h"

#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

UColorTransform::UColorTransform(uint32 group)
    : m_groupMask(group)
    , m_ofGroup(true)
{
    nameOf(group, m_name);
}

// The fields are listed by hand, so a new field must be added here or copies lose it. FObject
// starts fresh instead of being copied.
UColorTransform::UColorTransform(const UColorTransform& other)
    : FObject()
    , IColorTransform()
    , m_name(other.m_name)
    , m_groupMask(other.m_groupMask)
    , m_hue(other.m_hue)
    , m_saturation(other.m_saturation)
    , m_luminance(other.m_luminance)
    , m_hueRange(other.m_hueRange)
    , m_saturationRange(other.m_saturationRange)
    , m_luminanceRange(other.m_luminanceRange)
    , m_defaultHue(other.m_defaultHue)
    , m_defaultSaturation(other.m_defaultSaturation)
    , m_defaultLuminance(other.m_defaultLuminance)
    , m_enabled(other.m_enabled)
    , m_ofGroup(other.m_ofGroup)
{
}

tresult UColorTransform::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IColorTransform>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void UColorTransform::setRanges(int32 hue, int32 saturation, int32 luminance)
{
    m_hueRange = hue;
    m_saturationRange = saturation;
    m_luminanceRange = luminance;
}

void UColorTransform::setDefaults(int32 hue, int32 saturation, int32 luminance)
{
    m_defaultHue = hue;
    m_defaultSaturation = saturation;
    m_defaultLuminance = luminance;
}

void UColorTransform::nameOf(uint32 group, String& name)
{
    String word;
    SkinSyntax::formatChoice(group, SkinWordTables::kGroup, word);
    // Only the first word counts: "chassis|display" is cut to "chassis" and gives
    // "ColorTransformChassis".
    int32 bar = word.findNext(0, ConstString("|"));
    if (bar >= 0)
        word.remove(uint32(bar));
    // An empty word has no first letter to raise.
    if (!word.isEmpty())
        word.toUpper(0);
    name.assign("ColorTransform");
    name.append(word);
}

} // namespace Quillmark
