#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>

class UActionSwitch;

namespace Quillmark {
class IHostServiceDirectory;
class USwitch;
class UTimer;
} // namespace Quillmark

// Page 13, the studio's talkback and communication functions of the host's control room:
// twelve buttons that run the host commands the master unit's setup assigns to them (item n
// of bank 1 of "Communication"), each captioned with its label or its command's host title
// over a faint "C1".."C12"; four cue selectors bound to the studio channels'
// "inputMergerSelected"; a talkback button bound to the first talkback channel's
// "talkbackEnable" (else the control room's "talkback") and lit while any talkback channel
// is enabled; knobs 1 to 4 on the studio channels' "volumeMerger" ("CUE1 Level".."CUE4
// Level") and knob 8 on the control room's "talkbackDim" ("Level"); and the host-mark
// button that opens the master unit's setup.
//
// A press runs its command on the next 10 ms tick of the page's timer, outside the touch;
// a second press before the tick replaces the first. Every 500 ms of idle the buttons are
// enabled exactly while the host can run their commands. The view manager can switch the
// page off: it then draws black and ignores touches, keeping its bindings.
//
// Rules of use: the view manager makes the page once, calls createContent, then activates
// and deactivates it. Main thread only.
class CommunicationView final : public TouchPanelView, public CR_Device {
    QM_CLASS(CommunicationView, TouchPanelView)
public:
    static constexpr Quillmark::int32 kPageId = 13;
    static constexpr Quillmark::int32 kFunctionCount = 12;
    static constexpr Quillmark::int32 kCueCount = 4;
    static constexpr Quillmark::int32 kTalkbackCount = 4;
    static constexpr Quillmark::int32 kEditTag = 100;
    static constexpr Quillmark::int32 kFunctionTag = 200;
    static constexpr Quillmark::int32 kCommandMs = 10;
    static constexpr Quillmark::int32 kIdleCheckMs = 500;
    // The bank of "Communication" that the buttons run.
    static constexpr Quillmark::int32 kAssignBank = 1;
    // The label-pane slot of the talkback level.
    static constexpr Quillmark::uint8 kTalkbackLevelSlot = 7;

    CommunicationView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~CommunicationView() override;

    static Quillmark::URect functionRect(Quillmark::int32 n);
    UActionSwitch* functionButton(Quillmark::int32 n) const { return m_functionButtons[size_t(n)]; }
    Quillmark::USwitch* cueButton(Quillmark::int32 k) const { return m_cueButtons[size_t(k)]; }
    Quillmark::USwitch* talkbackButton() const { return m_talkbackButton.get(); }
    Quillmark::USwitch* editButton() const { return m_editButton; }
    Quillmark::UTimer& commandTimer() const { return *m_commandTimer; }
    Quillmark::int32 pendingFunction() const { return m_pendingFunction; }
    bool isPageEnabled() const { return m_pageEnabled; }
    // The talkback button shows its lit bitmap.
    bool talkbackLit() const;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void setAvailable(bool enabled) override;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // "Communication" (the setup item changed) reloads the buttons; the command timer's
    // "Timer" runs the pending command.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* tick) override;

private:
    Quillmark::TrackMixer::IMixerObject* talkbackChannel(Quillmark::int32 k) const;
    Quillmark::TrackMixer::IMixerObject* studioChannel(Quillmark::int32 k) const;
    bool hasControlRoomChannel() const;
    Quillmark::IValue* controlRoomValue(const Quillmark::char8* name) const;
    void createEditButton();
    void loadCommunicationFunctions();
    void enableFunctions();
    void bindTalkbackControls();
    void bindCueSelector(Quillmark::int32 k);
    void bindCueLevels();
    void releaseCueLevels();
    void clearSlot(Quillmark::uint8 slot);
    void showTalkbackLamp();
    void drawFunctionCaptions(const Quillmark::URect& update);

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    bool m_pageEnabled = true;
    Quillmark::IPtr<Quillmark::IValue> m_disableControlRoomValue;
    Quillmark::OPtr<Quillmark::USwitch> m_talkbackButton;
    Quillmark::IPtr<Quillmark::UBitmap> m_talkbackBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_talkbackOnBitmap;
    // Held by the view tree.
    std::array<UActionSwitch*, kFunctionCount> m_functionButtons {};
    std::array<Quillmark::USwitch*, kCueCount> m_cueButtons {};
    // The talkback channels' "talkbackEnable" values observed for the lamp.
    std::array<Quillmark::IValue*, kTalkbackCount> m_talkbackEnables {};
    Quillmark::uint32 m_lastIdleTicks = 0;
    Quillmark::int32 m_pendingFunction = -1;
    Quillmark::OPtr<Quillmark::UTimer> m_commandTimer;
    // Held by the view tree.
    Quillmark::USwitch* m_editButton = nullptr;
};
