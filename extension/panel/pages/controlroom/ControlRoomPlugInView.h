#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/shared/PlugInParameterGrid.h"

#include "base/core/string/String.h"
#include "base/modules/host/IDeviceDependent.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class IControlRoomTabOwner;
class KIV_Plugin;
class LabelPaneSelectorVariable;
class LevelMeter;
class ListBoxPopupSingle;
class PluginPresetList;
class ScrollBar;

namespace Quillmark {
class IHostServiceDirectory;
class UIntValue;
class UDrawPort;
class USwitch;
class UTimer;
namespace TrackMixer {
class IMeterSource;
}
} // namespace Quillmark

// The plug-in tab of the control-room page: the plug-in of one insert slot (the page's
// insertSlot) of the channel that channelSelect chooses, with its on, bypass and edit states,
// its preset list, and a grid of all its parameters, eight per row and four rows seen, that
// scrolls by its buttons, by a drag (while bit 0 of the knob modifiers is set) and by a
// fling. A touched cell opens a keypad field on its value.
//
// The eight knobs show 32 pages of 8 slots. Each slot has a lock value on its third row:
// an unlocked slot follows the parameter selected in the grid; locking it stores the
// parameter it shows as the slot's assignment in the host, whose assignments a locked slot
// shows. A lock value the host does not make counts as locked.
//
// Rules of use: the control-room page constructs the tab with itself as owner and its
// channelSelect, calls createContent once, and shows the tab only after the insert tab has
// stored insertSlot. Main thread only; the drag and cell loops end when the touch is
// released, the tab is deactivated or the panel window is hidden.
class ControlRoomPlugInView : public TouchPanelView,
                              public Quillmark::IDeviceDependent,
                              public CR_Device,
                              public IPlugInGridPage {
    QM_CLASS(ControlRoomPlugInView, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    static constexpr Quillmark::int32 kVisibleRows = PlugInParameterGrid::kVisibleRows;
    static constexpr Quillmark::int32 kSlotCount = PlugInParameterGrid::kSlotCount;
    static constexpr Quillmark::int32 kAssignmentsChanged = PlugInParameterGrid::kAssignmentsChanged;

    ControlRoomPlugInView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IControlRoomTabOwner* owner, Quillmark::UIntValue* channelSelect);
    ~ControlRoomPlugInView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    const PlugInParameterGrid& grid() const { return m_grid; }
    Quillmark::int32 parameterCount() const { return m_grid.parameterCount(); }
    Quillmark::int32 rows() const { return m_grid.rows(); }
    Quillmark::int32 topRow() const { return m_grid.topRow(); }
    double scrollPosition() const { return m_grid.scrollPosition(); }
    bool isAnimating() const { return m_grid.isAnimating(); }
    bool isDragging() const { return m_grid.isDragging(); }
    Quillmark::int32 selectedCell() const { return m_grid.selectedCell(); }
    Quillmark::IValue* editedValue() const { return m_grid.editedValue(); }
    NumKeyEdit* editField() const { return m_grid.editField(); }
    Quillmark::USwitch* scrollUpButton() const { return m_scrollUp.get(); }
    Quillmark::USwitch* scrollDownButton() const { return m_scrollDown.get(); }
    Quillmark::USwitch* onButton() const { return m_onButton.get(); }
    Quillmark::USwitch* bypassButton() const { return m_bypassButton.get(); }
    Quillmark::USwitch* upButton() const { return m_upButton.get(); }
    Quillmark::UTimer& scrollTimer() const { return m_grid.scrollTimer(); }
    LabelPaneSelectorVariable* selector() const { return m_selector.get(); }
    Quillmark::IValue* lockValue(Quillmark::int32 slot) const { return m_grid.lockValue(slot); }
    Quillmark::IValue* assignedValue(Quillmark::int32 slot) const { return m_grid.assignedValue(slot); }
    Quillmark::int32 cellAt(const Quillmark::UPoint& point) const { return m_grid.cellAt(point); }

    void createContent() override;
    void activate() override;
    void deactivate() override;
    // The host's modal state closes the preset list.
    void closePopups() override;
    void labelPageSelected(LabelPaneSelector* selector) override;
    void popupEvent(Quillmark::UView* popup) override;
    // Reads the plug-in of the current slot again on the same channel.
    virtual void reloadPlugin();

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    // IDeviceDependent: notice 1017 of the plug-in object reads its assignments again.
    void notify(Quillmark::FUnknown* object, Quillmark::int32 code) override;
    // The scroll timer's "Timer" steps the animation.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

    // IPlugInGridPage.
    bool gridTracking() override { return tracking(); }
    void gridScrolled() override { enableButtons(); }

private:
    bool tessly() const;
    // Whether channel is one of the control room's channels that a selection can show.
    bool isCandidate(Quillmark::TrackMixer::IMixerObject* channel) const;
    void rebindChannel();
    // Stops observing everything; the peak and meter of a channel that is gone are only
    // forgotten.
    void unbindChannel(bool gone);
    // The slot's part of rebinding (steps that reloadPlugin repeats).
    void bindPlugin(bool reload);
    void findInsertPlugin();
    void enableButtons();
    void bindSwitches();
    void valueGone(Quillmark::IValue* value);
    void valueChanged(Quillmark::IValue* value);
    void drawHeader(const Quillmark::URect& update);

    IControlRoomTabOwner* m_owner;
    Quillmark::IPtr<Quillmark::UIntValue> m_channelSelect;
    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IDeviceDependencyService> m_registry;
    bool m_registered = false;
    Quillmark::int32 m_effectTypeIndex = -1;
    Quillmark::OPtr<Quillmark::USwitch> m_editButton;
    Quillmark::OPtr<Quillmark::USwitch> m_upButton;
    Quillmark::OPtr<Quillmark::USwitch> m_onButton;
    Quillmark::OPtr<Quillmark::USwitch> m_bypassButton;
    Quillmark::OPtr<Quillmark::USwitch> m_presetButton;
    Quillmark::OPtr<Quillmark::USwitch> m_scrollUp;
    Quillmark::OPtr<Quillmark::USwitch> m_scrollDown;
    Quillmark::OPtr<LevelMeter> m_meter;
    Quillmark::int32 m_meterChannels = 0;
    // Observed, not referenced: forgotten when the host ends them.
    Quillmark::IValue* m_returnSelect = nullptr;
    Quillmark::IValue* m_outputSelect = nullptr;
    Quillmark::TrackMixer::IMixerObject* m_channel = nullptr;
    Quillmark::TrackMixer::IMixerObject* m_pluginObject = nullptr;
    // The slot's plug-in, which holds its values.
    Quillmark::OPtr<KIV_Plugin> m_plugin;
    Quillmark::IValue* m_on = nullptr;
    Quillmark::IValue* m_bypass = nullptr;
    Quillmark::IValue* m_effectType = nullptr;
    Quillmark::IValue* m_preset = nullptr;
    Quillmark::IValue* m_edit = nullptr;
    Quillmark::IValue* m_peak = nullptr;
    Quillmark::TrackMixer::IMeterSource* m_meterObject = nullptr;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetList;
    std::unique_ptr<PluginPresetList> m_presets;
    Quillmark::OPtr<LabelPaneSelectorVariable> m_selector;
    PlugInParameterGrid m_grid;
};
