#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"

#include <array>
#include <memory>

class LevelCrossbar;
class ListBoxPopupScroll;
class NumKeyEdit;
class PluginMenuBrowser;

namespace Quillmark {
class USwitch;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// The quick-control tab of the Channel page (tab 7): the selected channel's eight quick
// controls as the host keeps them in its "Quick Controls" child, each with its destination
// on a chooser button ("QDestination1".."8"), a bar and a keypad field on the assigned
// parameter (the unassigned bar when none), and the parameter on the knob of its number. A
// chooser, on release, opens the host's destination menu of its quick control
// ("QuickDesMenu1".."8") in the two-column popup, on the level of the current destination;
// a chosen entry becomes the quick control's destination. The host mark toggles the
// channel's "editSetting". The quick controls are read again at most every 500 ms on idle
// (a tick count that went back counts as due) and at once after a binding or a choice.
//
// Rules of use as ChannelCommonView. Main thread only.
class ChannelQuickControlView final : public ChannelCommonView {
    QM_CLASS(ChannelQuickControlView, ChannelCommonView)
public:
    static constexpr Quillmark::int32 kQuickControlCount = 8;
    static constexpr Quillmark::int32 kRowPitch = 39;
    static constexpr Quillmark::int32 kRefreshMs = 500;

    ChannelQuickControlView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner);
    ~ChannelQuickControlView() override;

    static Quillmark::URect chooserRect(Quillmark::int32 n);
    static Quillmark::URect barRect(Quillmark::int32 n);
    Quillmark::USwitch* editButton() const { return m_editButton.get(); }
    Quillmark::USwitch* chooserButton(Quillmark::int32 n) const { return m_chooserButtons[size_t(n)].get(); }
    LevelCrossbar* levelBar(Quillmark::int32 n) const { return m_levelBars[size_t(n)].get(); }
    NumKeyEdit* valueEdit(Quillmark::int32 n) const { return m_valueEdits[size_t(n)]; }
    ListBoxPopupScroll* destinationPopup() const { return m_destinationPopup.get(); }
    Quillmark::IValue* quickControl(Quillmark::int32 n) const { return m_parameters[size_t(n)]; }
    const Quillmark::String& destinationName(Quillmark::int32 n) const { return m_destinationNames[size_t(n)]; }
    const Quillmark::String& parameterTitle(Quillmark::int32 n) const { return m_parameterTitles[size_t(n)]; }
    Quillmark::int32 activeSlot() const { return m_activeSlot; }

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void popupEvent(Quillmark::UView* popup) override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void refreshLabelSlot7() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle() override;

    // Reads the quick controls again; whatever changed is rebound and redrawn.
    void refreshQuickControls();

private:
    Quillmark::TrackMixer::IMixerObject* quickControlsObject() const;
    Quillmark::uint32 ticks() const;
    void showSlot(Quillmark::int32 n);
    void forgetQuickControl(Quillmark::int32 n);
    void openChooser(Quillmark::int32 n);
    void closeChooser(bool animate);

    Quillmark::IValue* m_editSettingValue = nullptr;
    Quillmark::uint32 m_lastRefreshTicks = 0;
    std::array<Quillmark::IValue*, kQuickControlCount> m_parameters {};
    std::array<Quillmark::String, kQuickControlCount> m_destinationNames;
    std::array<Quillmark::String, kQuickControlCount> m_parameterTitles;
    Quillmark::int32 m_activeSlot = -1;
    // The unassigned bar's left cap, middle and right cap.
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, 3> m_noAssign;
    Quillmark::OPtr<Quillmark::USwitch> m_editButton;
    std::array<Quillmark::OPtr<Quillmark::USwitch>, kQuickControlCount> m_chooserButtons;
    std::array<Quillmark::OPtr<LevelCrossbar>, kQuickControlCount> m_levelBars;
    // Held by the view tree and the page's field list.
    std::array<NumKeyEdit*, kQuickControlCount> m_valueEdits {};
    std::array<Quillmark::IValue*, kQuickControlCount> m_knobTouches {};
    Quillmark::OPtr<ListBoxPopupScroll> m_destinationPopup;
    std::unique_ptr<PluginMenuBrowser> m_browser;
};
