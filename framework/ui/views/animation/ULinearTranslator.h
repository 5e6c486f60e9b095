/*
 * Supplies the straight-line curve for the base class, which does all the timing.
 */
#pragma once

#include "ui/views/animation/UInterpolatingTranslatorBase.h"

namespace Quillmark {

// Straight from start to end.
class ULinearTranslator : public UInterpolatingTranslatorBase {
    QM_CLASS(ULinearTranslator, UInterpolatingTranslatorBase)
public:
    using UInterpolatingTranslatorBase::UInterpolatingTranslatorBase;

protected:
    // From 10 to 20, t = 0.25 gives 7.5 + 5 = 12.5.
    double interpolate(double t) const override { return (1 - t) * getStart() + t * getEnd(); }
};

} // namespace Quillmark
