#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UValue;

// Turns the current step of a known number of steps and the step's own progress into one
// overall value: overall = (step's normalized position + current step) / step count. It
// follows the step value and, when one is given, a step index value whose range is the
// step count and whose value is the current step.
//
// The link holds a reference to each of its values and is their dependent until it goes.
class UMultiStepProgressLink : public CmObject {
public:
    // The overall value's maximum per step.
    static constexpr int32 kStepRange = 10000;

    UMultiStepProgressLink(UValue* stepValue, UValue* overallValue);
    UMultiStepProgressLink(const UMultiStepProgressLink&) = delete;
    UMultiStepProgressLink& operator=(const UMultiStepProgressLink&) = delete;
    ~UMultiStepProgressLink() override;

    void setValues(UValue* stepValue, UValue* overallValue);
    // Follows value (null: none) and takes the step count and current step from it at once.
    void setStepIndexValue(UValue* value);
    // n steps (1 when n <= 0), the overall maximum n x kStepRange, back at step 0.
    void setStepCount(int32 n);
    int32 getStepCount() const { return m_stepCount; }
    int32 getCurrentStep() const { return m_currentStep; }
    // One step on, never past the last; answers the current step.
    int32 nextStep();
    // k, or the last step when k is past it.
    void setStep(int32 k);
    void resetStep() { m_currentStep = 0; }
    // Puts the overall position, when both values exist.
    void update();

    void notify(CmObject* changed, int32 message) override;

private:
    // Replaces held with value, moving the dependency along when follow.
    void replace(IPtr<UValue>& held, UValue* value, bool follow);
    void takeStepIndex();

    int32 m_stepCount = 1;
    int32 m_currentStep = 0;
    IPtr<UValue> m_stepValue;
    IPtr<UValue> m_overallValue;
    IPtr<UValue> m_stepIndexValue;
};

} // namespace Quillmark
