#pragma once

#include "base/core/object/FObject.h"
#include "base/core/string/String.h"
#include "ui/skins/colors/IColorTransform.h"

namespace Quillmark {

// A colour transform held by the framework, in two uses:
// - a host's transform or the change one element takes of it: every field starts at zero
//   (no groups, no change, disabled) and it is enabled by setEnabled;
// - the transform of one colour group a skin declares (made with its group, kept by the
//   colour group handler): named after its group, with the allowed range and the default
//   shift of the three components, and enabled while any current shift is not 0.
// A copy carries every field.
class UColorTransform : public FObject, public IColorTransform {
    QM_CLASS(UColorTransform, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr int32 kHueRange = 180;
    static constexpr int32 kSaturationRange = 100;
    static constexpr int32 kLuminanceRange = 100;

    UColorTransform() = default;
    // The transform of group (a value of the group words "chassis" and "display"): shifts
    // and default shifts 0, the full ranges, named by nameOf.
    explicit UColorTransform(uint32 group);
    UColorTransform(const UColorTransform& other);
    UColorTransform& operator=(const UColorTransform&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    uint32 getGroupMask() override { return m_groupMask; }
    void setHue(int32 hue) override { m_hue = hue; }
    void setSaturation(int32 saturation) override { m_saturation = saturation; }
    void setLuminance(int32 luminance) override { m_luminance = luminance; }
    int32 getHue() override { return m_hue; }
    int32 getSaturation() override { return m_saturation; }
    int32 getLuminance() override { return m_luminance; }
    bool isEnabled() override { return m_ofGroup ? isShifted() : m_enabled; }

    void setGroupMask(uint32 mask) { m_groupMask = mask; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // A group's transform.
    const String& getName() const { return m_name; }
    int32 getHueRange() const { return m_hueRange; }
    int32 getSaturationRange() const { return m_saturationRange; }
    int32 getLuminanceRange() const { return m_luminanceRange; }
    int32 getDefaultHue() const { return m_defaultHue; }
    int32 getDefaultSaturation() const { return m_defaultSaturation; }
    int32 getDefaultLuminance() const { return m_defaultLuminance; }
    void setRanges(int32 hue, int32 saturation, int32 luminance);
    void setDefaults(int32 hue, int32 saturation, int32 luminance);
    // True when any current shift is not 0.
    bool isShifted() const { return m_hue != 0 || m_saturation != 0 || m_luminance != 0; }

    // "ColorTransform" and the group's word with its first letter in upper case
    // ("ColorTransformChassis"); "ColorTransform" alone for a value no word names.
    static void nameOf(uint32 group, String& name);

private:
    String m_name;
    uint32 m_groupMask = 0;
    int32 m_hue = 0;
    int32 m_saturation = 0;
    int32 m_luminance = 0;
    int32 m_hueRange = kHueRange;
    int32 m_saturationRange = kSaturationRange;
    int32 m_luminanceRange = kLuminanceRange;
    int32 m_defaultHue = 0;
    int32 m_defaultSaturation = 0;
    int32 m_defaultLuminance = 0;
    bool m_enabled = false;
    bool m_ofGroup = false;
};

} // namespace Quillmark
