#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "ui/views/animation/IAnimationFinish.h"
#include "ui/views/animation/IAnimationTarget.h"
#include "ui/views/animation/IAnimationTask.h"
#include "ui/views/animation/IValueTranslator.h"

namespace Quillmark {

// Moves one value (tag) of a target along what a translator computes from the elapsed
// time. The target is referenced, the translator owned.
class UValueAnimation : public FObject, public IAnimationTask, public IAnimationFinish {
    QM_CLASS(UValueAnimation, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    UValueAnimation(IAnimationTarget* target, int32 tag, OPtr<IValueTranslator> translator);

    tresult queryInterface(const FUID& iid, void** obj) override;

    // The target gets the value at the first step and whenever it changed; ends with the
    // translator's last value, or when the target refuses a value.
    bool animationStep(uint32 elapsed) override;
    // An interpolation that runs once jumps to its end value; the target's answer.
    bool finishAnimation() override;

private:
    IPtr<IAnimationTarget> m_target;
    int32 m_tag;
    OPtr<IValueTranslator> m_translator;
    double m_lastValue = 0;
};

} // namespace Quillmark
