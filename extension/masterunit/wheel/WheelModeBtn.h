#pragma once

#include "extension/masterunit/core/JMU_WheeMode.h"
#include "extension/masterunit/wheel/ModeTimerBtn.h"

class ProjectLink;

namespace JMU {

// A wheel-mode key of the wheel area (area 13): shuttle (2), scroll (3), zoom (5) and gain
// (10), the element id being the wheel mode it selects. A press selects the mode (the mode
// already selected goes back to position mode 0) and switches the host mode the mode names;
// by the "others" smart switch a tap latches, a release after a hold past the delay returns to
// the mode before the press, and with the switch off the key is momentary. The key is lit
// while its mode is selected, dim otherwise, off without a project and the gain key off while
// the range tool is chosen (when its presses are ignored). A tool change clears the key's
// mode family. Watches the wheel mode and the tool from construction to destruction. The
// event key of the edit area (WheelModeBtn2) is one with its own rules in the protected
// steps. Main thread only.
class WheelModeBtn : public ModeTimerBtn, public JMU_WheeMode {
    QM_CLASS(WheelModeBtn, ModeTimerBtn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::int32 kModeTimerTag = 108;
    static constexpr Quillmark::uint8 kGainKey = 10;
    static constexpr Quillmark::int32 kRangeTool = 2;

    // elementId is 2, 3, 5 or 10.
    WheelModeBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
        Quillmark::uint8 elementId);
    // Sends the LED off.
    ~WheelModeBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

protected:
    // The key of LED ledId of area areaId that selects wheel mode keyMode, timed by a mode
    // timer of timerTag.
    WheelModeBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
        Quillmark::uint8 areaId, Quillmark::uint8 ledId, Quillmark::int32 keyMode, Quillmark::int32 timerTag);

    Quillmark::int32 keyMode() const { return m_keyMode; }
    // Whether the press or release goes on to select: the gain key ignores the range tool,
    // presses are ignored while modal.
    virtual bool takesInput(bool pressed);
    // The host mode that selected switches: the table's, but the range selection's zoom while
    // range selection is on (whose hold returns to this key's mode).
    virtual const Quillmark::char8* targetOf(Quillmark::int32 selected);
    // Whether the target is switched; always.
    virtual bool switchesTarget() { return true; }
    // After the switch: a mode other than 0 that was not selected gives up its family.
    virtual void leaveOthers(Quillmark::int32 selected);
    // Dim, or off for the gain key while the range tool is chosen.
    virtual Quillmark::int32 baseState() const;
    // A new tool clears the key's mode family and shows the base state.
    virtual void toolChanged();

private:
    void projectEnded();
    // Steps 4 to 8 of a press or of a release that acts: e is the mode selected now.
    void select(Quillmark::int32 selected, bool pressed);

    Quillmark::int32 m_keyMode;
    Quillmark::OPtr<ProjectLink> m_projectLink;
    Quillmark::int32 m_savedMode { 0 };
};

} // namespace JMU
