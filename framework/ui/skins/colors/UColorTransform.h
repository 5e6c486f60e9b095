#pragma once

#include "base/core/object/FObject.h"
#include "ui/skins/colors/IColorTransform.h"

namespace Quillmark {

// A colour transform held by the framework: all fields start at zero (no groups, no change,
// disabled); a copy carries every field.
class UColorTransform : public FObject, public IColorTransform {
    QM_CLASS(UColorTransform, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    UColorTransform() = default;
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
    bool isEnabled() override { return m_enabled; }

    void setGroupMask(uint32 mask) { m_groupMask = mask; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    uint32 m_groupMask = 0;
    int32 m_hue = 0;
    int32 m_saturation = 0;
    int32 m_luminance = 0;
    bool m_enabled = false;
};

} // namespace Quillmark
