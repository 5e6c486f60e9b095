#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"
#include "extension/panel/shared/PlugInParameterGrid.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IDeviceDependent.h"

#include <memory>

class KIV_Plugin;
class LabelPaneSelectorVariable;
class ListBoxPopupSingle;
class PluginPresetList;

namespace Quillmark {
class IHostServiceDirectory;
class USwitch;
class UTimer;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// The base of the Channel page's plug-in tabs (instrument, sampler, send and insert
// plug-in): one plug-in of the selected channel, which the subclass names (getPlugin), with
// its edit, on, read and write switches, its name, its preset and preset list (where the
// page has them), and all its parameters in the shared grid: eight per row, four rows seen,
// scrolled by the buttons, by a drag while bit 0 of the knob modifiers is set and by a
// fling; a tapped cell opens a keypad field on its value. The knobs show 32 label pages of
// 8 slots that follow the host's remote assignment of the plug-in, or, unlocked, the tapped
// parameter; locking a slot again stores that assignment in the host, and the host
// notifier's code 1017 for the plug-in reads the assignments again.
//
// Rules of use as ChannelCommonView; subclasses answer getPlugin and isMidiPlugin, build
// their own controls before calling this class's createContent, and call this class's
// overrides first. The plug-in's values are held by its model part; the page observes them
// while it shows the plug-in. Main thread only; the grid's drag and cell loops end when the
// touch is released, the tab is deactivated or the panel window is hidden.
class ChannelPlugInCommonView : public ChannelCommonView, public Quillmark::IDeviceDependent, public IPlugInGridPage {
    QM_CLASS(ChannelPlugInCommonView, ChannelCommonView)
    QM_REFCOUNT_METHODS(ChannelCommonView)
public:
    static constexpr Quillmark::int32 kVisibleRows = PlugInParameterGrid::kVisibleRows;
    static constexpr Quillmark::int32 kSlotCount = PlugInParameterGrid::kSlotCount;
    static constexpr Quillmark::int32 kAssignmentsChanged = PlugInParameterGrid::kAssignmentsChanged;

    // withPresets: the page has the on switch, the preset text, the preset-list button and
    // its list (the instrument and the send/insert pages; not the sampler page).
    ChannelPlugInCommonView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool withPresets);
    ~ChannelPlugInCommonView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    const PlugInParameterGrid& grid() const { return m_grid; }
    Quillmark::UTimer& scrollTimer() const { return m_grid.scrollTimer(); }
    LabelPaneSelectorVariable* selector() const { return m_selector.get(); }
    Quillmark::USwitch* editButton() const { return m_editButton.get(); }
    Quillmark::USwitch* upButton() const { return m_upButton.get(); }
    Quillmark::USwitch* onButton() const { return m_onButton.get(); }
    Quillmark::USwitch* readButton() const { return m_readButton.get(); }
    Quillmark::USwitch* writeButton() const { return m_writeButton.get(); }
    Quillmark::USwitch* presetButton() const { return m_presetButton.get(); }
    Quillmark::USwitch* scrollUpButton() const { return m_scrollUp.get(); }
    Quillmark::USwitch* scrollDownButton() const { return m_scrollDown.get(); }
    ListBoxPopupSingle* presetList() const { return m_presetList.get(); }
    // The shown plug-in's host object, while one is loaded.
    Quillmark::TrackMixer::IMixerObject* hostPlugin() const { return m_hostPlugin; }
    Quillmark::int32 cachedEffectType() const { return m_cachedEffectType; }
    // The scroll hint would be drawn now.
    bool showsScrollHint() const;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    void closePopups() override;
    void labelPageSelected(LabelPaneSelector* selector) override;
    void popupEvent(Quillmark::UView* popup) override;
    void bindChannelValues() override;
    void unbindChannelValues() override;
    void refreshLabelSlot7() override;
    // Reads the plug-in's values and parameters again, keeping its effect-type value.
    virtual void reloadPlugin();
    // The plug-in the page shows, or null.
    virtual Quillmark::IPtr<KIV_Plugin> getPlugin() = 0;
    // Whether the shown plug-in is a MIDI plug-in, whose parameters include the plug-in
    // object's own values.
    virtual bool isMidiPlugin() { return false; }

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // IDeviceDependent: code 1017 for the shown plug-in reads its assignments again.
    void notify(Quillmark::FUnknown* object, Quillmark::int32 code) override;
    // The scroll timer's "Timer" steps the animation.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

    // IPlugInGridPage.
    bool gridTracking() override { return tracking(); }
    void gridScrolled() override { enableButtons(); }

protected:
    // The tab the up button goes back to.
    virtual Quillmark::int32 upTab() const = 0;
    KIV_Plugin* plugin() const { return m_plugin.get(); }
    // The host value at the plug-in's position (KIV_Plugin::kNames), or null.
    Quillmark::IValue* pluginValue(Quillmark::int32 position) const;

private:
    // The binding's steps 1 to 11; reload keeps the effect-type value.
    void bindPlugin(bool reload);
    // Drops the plug-in, its values (held by its part) and parameters.
    void dropPlugin();
    void enableButtons();
    void bindSwitches();
    void closePresetList(bool animate);
    void valueGone(Quillmark::IValue* value);
    void valueChanged(Quillmark::IValue* value);

    bool m_withPresets;
    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IDeviceDependencyService> m_notifier;
    bool m_registered = false;
    Quillmark::int32 m_cachedEffectType = -1;
    Quillmark::IPtr<KIV_Plugin> m_plugin;
    // Observed, held by the plug-in part.
    Quillmark::TrackMixer::IMixerObject* m_hostPlugin = nullptr;
    Quillmark::IValue* m_onValue = nullptr;
    Quillmark::IValue* m_readValue = nullptr;
    Quillmark::IValue* m_writeValue = nullptr;
    Quillmark::IValue* m_effectTypeValue = nullptr;
    Quillmark::IValue* m_presetValue = nullptr;
    Quillmark::IValue* m_editValue = nullptr;
    Quillmark::OPtr<Quillmark::USwitch> m_editButton;
    Quillmark::OPtr<Quillmark::USwitch> m_upButton;
    Quillmark::OPtr<Quillmark::USwitch> m_onButton;
    Quillmark::OPtr<Quillmark::USwitch> m_readButton;
    Quillmark::OPtr<Quillmark::USwitch> m_writeButton;
    Quillmark::OPtr<Quillmark::USwitch> m_presetButton;
    Quillmark::OPtr<Quillmark::USwitch> m_scrollUp;
    Quillmark::OPtr<Quillmark::USwitch> m_scrollDown;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetList;
    std::unique_ptr<PluginPresetList> m_presets;
    Quillmark::OPtr<LabelPaneSelectorVariable> m_selector;
    PlugInParameterGrid m_grid;
};
