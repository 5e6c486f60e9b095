#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/modifiers/HslShiftModifier.h"

namespace Quillmark {

class UValue;

// An HslShiftModifier whose shifts are two integer values: it holds a reference to each
// value given and depends on it; a change reads the shift again and empties the memo. UI
// thread only.
class HslShiftValueModifier : public CmObject, public HslShiftModifier {
    QM_CLASS(HslShiftValueModifier, CmObject)
public:
    enum Flags : int32 {
        kNegateSaturation = 0x1,
        kNegateLightness = 0x2,
    };

    // Either value may be null (no shift).
    HslShiftValueModifier(UValue* saturationSource, UValue* lightnessSource, int32 flags);
    HslShiftValueModifier(const HslShiftValueModifier&) = delete;
    HslShiftValueModifier& operator=(const HslShiftValueModifier&) = delete;
    ~HslShiftValueModifier() override;

    void notify(CmObject* sender, int32 message) override;

private:
    int32 readShift(UValue* source, int32 negateFlag) const;

    IPtr<UValue> m_saturationSource;
    IPtr<UValue> m_lightnessSource;
    int32 m_flags;
};

} // namespace Quillmark
