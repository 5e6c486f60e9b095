#pragma once

#include "ui/views/animation/UInterpolatingTranslatorBase.h"

namespace Quillmark {

// Along the quadratic curve from start through the pull of control to end.
class UQuadraticTranslator : public UInterpolatingTranslatorBase {
    QM_CLASS(UQuadraticTranslator, UInterpolatingTranslatorBase)
public:
    UQuadraticTranslator(double start, double control, double end, int32 duration, int32 repeatMode)
        : UInterpolatingTranslatorBase(start, end, duration, repeatMode)
        , m_control(control)
    {
    }

    double getControl() const { return m_control; }

protected:
    double interpolate(double t) const override
    {
        return (1 - t) * (1 - t) * getStart() + 2 * t * (1 - t) * m_control + t * t * getEnd();
    }

private:
    double m_control;
};

} // namespace Quillmark
