#pragma once

#include "base/core/object/FObject.h"
#include "ui/views/animation/IValueTranslator.h"

namespace Quillmark {

// A translator that moves a value from start to end over a duration along a curve of its
// kind, once, in a loop, forth and back once, or forth and back endlessly.
class UInterpolatingTranslatorBase : public FObject, public IValueTranslator {
    QM_CLASS(UInterpolatingTranslatorBase, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // Repeat modes.
    static constexpr int32 kOnce = 0;
    static constexpr int32 kLoop = 1;
    static constexpr int32 kForthAndBackOnce = 2;
    static constexpr int32 kForthAndBack = 3;

    // A duration of 0 gives no value.
    UInterpolatingTranslatorBase(double start, double end, int32 duration, int32 repeatMode);

    tresult queryInterface(const FUID& iid, void** obj) override;
    int32 translate(uint32 elapsed, double& value) override;

    double getStart() const { return m_start; }
    double getEnd() const { return m_end; }
    int32 getDuration() const { return m_duration; }
    int32 getRepeatMode() const { return m_repeatMode; }

protected:
    // The value at position t (0 to 1) of a pass.
    virtual double interpolate(double t) const = 0;

private:
    double m_start;
    double m_end;
    int32 m_duration;
    int32 m_repeatMode;
};

} // namespace Quillmark
