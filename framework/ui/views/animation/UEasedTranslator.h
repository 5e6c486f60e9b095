#pragma once

#include "ui/views/animation/UInterpolatingTranslatorBase.h"

namespace Quillmark {

// Slow at both ends and fast through the middle: a cubic ease-in to the midpoint, then a
// cubic ease-out to the end.
class UEasedTranslator : public UInterpolatingTranslatorBase {
    QM_CLASS(UEasedTranslator, UInterpolatingTranslatorBase)
public:
    using UInterpolatingTranslatorBase::UInterpolatingTranslatorBase;

protected:
    double interpolate(double t) const override
    {
        double mid = (getStart() + getEnd()) / 2;
        if (t < 0.5) {
            double s = 8 * t * t * t;
            return (1 - s) * getStart() + s * mid;
        }
        double u = 2 * t - 2;
        double s = u * u * u + 1;
        return (1 - s) * mid + s * getEnd();
    }
};

} // namespace Quillmark
