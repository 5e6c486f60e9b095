#pragma once

#include "extension/panel/base/TouchPanelView.h"

#include "extension/model/CR_Device.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IADRNotification.h"
#include "base/modules/host/IProjectNotification.h"

#include <array>
#include <vector>

class KIV_Channel;
class NumKeyEditTime;
class UActionSwitch;

namespace Quillmark {
class IADRController;
class IHostProjectRegistry;
class IHostServiceDirectory;
class IHostTransport;
class USwitch;
class UTimer;
} // namespace Quillmark

// The ADR tab of the transport page, on the host with the ADR controller only: the position
// in a large time field and a bar over the project's length, the current take (start, end,
// marker ID, length, take number, character, dialogue, pre-roll and post-roll), the four
// ADR modes bound to the controller, a switch for the unit's transport mode ("Transport"'s
// panel mode), the marker button, seven command buttons of the ADR bank of "UserAssign"
// (run 10 ms after their press, refreshed every 500 ms) and four cue selectors. The knobs
// show the control room's listen and click levels and the guide and M&E tracks' levels,
// for the control room and for the selected cue.
//
// Rules of use: the transport page constructs it, calls createContent once, hides it and
// shows it through activate and deactivate; it holds the ADR controller only while shown.
// Main thread only.
class TransportADRView : public TouchPanelView,
                         public Quillmark::IProjectNotification,
                         public Quillmark::IADRNotification,
                         public CR_Device {
    QM_CLASS(TransportADRView, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    static constexpr Quillmark::int32 kUserAssignButtonCount = 7;
    static constexpr Quillmark::int32 kCueCount = 4;
    // The bank of "UserAssign" that holds the ADR keys.
    static constexpr Quillmark::uint8 kAdrBank = 5;
    static constexpr Quillmark::int32 kCommandDelayMs = 10;
    static constexpr Quillmark::int32 kRefreshMs = 500;
    // The take's values, in the order of the controller's names.
    enum Take : Quillmark::int32 { kPreTime,
        kPostTime,
        kTakeStart,
        kTakeEnd,
        kTakeLength,
        kTakeID,
        kTakeNumber,
        kTakeCharacter,
        kTakeDialog,
        kTakeCount };
    // The mode switches bound to the controller's values.
    enum Mode : Quillmark::int32 { kFreeRun,
        kRehearse,
        kReview,
        kRecord,
        kModeCount };

    TransportADRView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~TransportADRView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // "UserAssign", "Transport" and the command timer; others go to the base.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* tick) override;

    // IProjectNotification
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override { projectDeactivated(project); }
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }
    // IADRNotification
    void adrControllerClosed() override;
    void adrControllerChanged() override { rebuildCueMixer(); }

    Quillmark::IADRController* adrController() const { return m_adrController.get(); }
    Quillmark::int32 selectedCue() const { return m_selectedCue; }
    double projectLength() const { return m_projectLength; }
    Quillmark::USwitch* markerButton() const { return m_markerButton.get(); }
    Quillmark::USwitch* userAssignSwitch() const { return m_userAssignSwitch.get(); }
    Quillmark::USwitch* transportSwitch() const { return m_transportSwitch.get(); }
    Quillmark::USwitch* modeSwitch(Mode mode) const { return m_modeSwitches[size_t(mode)].get(); }
    Quillmark::USwitch* cueSwitch(Quillmark::int32 cue) const { return m_cueSwitches[size_t(cue)].get(); }
    UActionSwitch* userAssignButton(Quillmark::int32 index) const { return m_userAssignButtons[size_t(index)]; }
    const Quillmark::String& userAssignLabel(Quillmark::int32 index) const
    {
        return m_userAssignLabels[size_t(index)];
    }
    NumKeyEditTime* timeEdit() const { return m_timeEdit.get(); }
    Quillmark::UTimer* commandTimer() const { return m_commandTimer.get(); }
    // The text a take row shows ("Start : 1.1.1.0"); empty without its value.
    Quillmark::String takeText(Take take);
    // The cell of user-assign button index (0 to 6), and of the free-run switch (index 7).
    static Quillmark::URect userAssignCell(Quillmark::int32 index);

private:
    void createSwitches();
    void createUserAssignButtons();
    void createLabelPane();
    Quillmark::USwitch* addSwitch(const Quillmark::URect& rect, const Quillmark::char8* bitmap, Quillmark::int32 kind,
        bool listened);
    // The controller's value of that name, or null.
    Quillmark::IValue* controllerValue(const Quillmark::char8* name) const;
    void takeController();
    void dropController();
    void rebuildCueMixer();
    void selectCues();
    void takeLevels();
    void takeTrackLevels();
    void updateCueLabels();
    void refreshUserAssignButtons();
    void runPressedCommand();
    void readUserAssignSwitch();
    void clearLevels();
    bool sentBy(Quillmark::CmObject* sender, Quillmark::USwitch* control) const;
    void drawTakeTexts(const Quillmark::URect& update);
    void drawPositionBar(const Quillmark::URect& update);
    void drawUserAssignTexts(const Quillmark::URect& update);

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectAccess;
    Quillmark::IPtr<Quillmark::IADRController> m_adrController;
    Quillmark::int32 m_selectedCue = -1;
    // The active project while shown; not referenced.
    Quillmark::FUnknown* m_currentProject = nullptr;
    double m_projectLength = 0;
    Quillmark::IPtr<Quillmark::IValue> m_disableControlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_time;
    // The controller's values while shown, which it keeps alive; not referenced.
    std::array<Quillmark::IValue*, kTakeCount> m_take {};
    std::array<Quillmark::IValue*, kModeCount> m_modes {};
    // The levels the knobs show, the control room's and the two tracks'; not referenced.
    Quillmark::IValue* m_crListen = nullptr;
    Quillmark::IValue* m_crClick = nullptr;
    Quillmark::IValue* m_guideCrLevel = nullptr;
    Quillmark::IValue* m_meCrLevel = nullptr;
    std::array<Quillmark::IValue*, kCueCount> m_cueLevel {};
    std::array<Quillmark::IValue*, kCueCount> m_cueClick {};
    std::array<Quillmark::IValue*, kCueCount> m_guideCue {};
    std::array<Quillmark::IValue*, kCueCount> m_meCue {};
    // The guide and M&E tracks' channels, whose parts hold their levels.
    Quillmark::IPtr<KIV_Channel> m_guideChannel;
    Quillmark::IPtr<KIV_Channel> m_meChannel;
    Quillmark::IPtr<Quillmark::USwitch> m_markerButton;
    Quillmark::IPtr<Quillmark::USwitch> m_userAssignSwitch;
    Quillmark::IPtr<Quillmark::USwitch> m_transportSwitch;
    std::array<Quillmark::IPtr<Quillmark::USwitch>, kModeCount> m_modeSwitches;
    std::array<Quillmark::IPtr<Quillmark::USwitch>, kCueCount> m_cueSwitches;
    // Held by the view tree.
    std::vector<UActionSwitch*> m_userAssignButtons;
    std::vector<Quillmark::String> m_userAssignLabels;
    Quillmark::IPtr<NumKeyEditTime> m_timeEdit;
    Quillmark::uint32 m_lastUserAssignRefresh = 0;
    Quillmark::int32 m_pressedUserAssignButton = -1;
    Quillmark::OPtr<Quillmark::UTimer> m_commandTimer;
};
