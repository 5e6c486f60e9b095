#pragma once

#include "extension/masterunit/wheel/ModeTimerBtn.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IValue;
} // namespace Quillmark

namespace JMU {

class JMU_SharedValues;

// The range-select key of the wheel area (area 13, element 4): switches the host's
// "rangeSelectMode" by the "others" smart switch (a tap latches, a release after a hold past
// the delay switches back, with the switch off the key is momentary); a tool change ends the
// range selection. Lit while on, dim while off, red under the range tool, off without a
// project. Unlike the other wheel keys it works without a project. Main thread only.
class SelectBtn final : public ModeTimerBtn {
    QM_CLASS(SelectBtn, ModeTimerBtn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::uint8 kLedId = 4;
    static constexpr Quillmark::int32 kModeTimerTag = 117;
    static constexpr Quillmark::int32 kObjectTool = 1;
    static constexpr Quillmark::int32 kRangeTool = 2;

    SelectBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues);
    // Sends the LED off.
    ~SelectBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

private:
    Quillmark::int32 toolMode() const;
    void switchRange(bool pressed);

    Quillmark::IPtr<Quillmark::IValue> m_toolMode;
    Quillmark::IPtr<Quillmark::IValue> m_wheelMode;
    Quillmark::IPtr<Quillmark::IValue> m_rangeSelect;
};

} // namespace JMU
