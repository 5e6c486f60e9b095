#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include "base/core/string/String.h"
#include "base/modules/host/IDeviceDependent.h"

#include <map>
#include <utility>
#include <vector>

class ControlRoomView;
class KIV_Plugin;
class LabelPaneSelectorVariable;
class LevelMeter;
class ListBoxPopupSingle;
class ScrollBar;

namespace Quillmark {
class IHostServiceDirectory;
class UIntValue;
class UDrawPort;
class UMenu;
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
// Rules of use: the control-room page constructs the tab with itself and its channelSelect,
// calls createContent once, and shows the tab only after the insert tab has stored
// insertSlot. Main thread only; the drag and cell loops end when the touch is released, the
// tab is deactivated or the panel window is hidden.
class ControlRoomPlugInView : public TouchPanelView, public Quillmark::IDeviceDependent, public CR_Device {
    QM_CLASS(ControlRoomPlugInView, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    static constexpr Quillmark::int32 kColumns = 8;
    static constexpr Quillmark::int32 kVisibleRows = 4;
    static constexpr Quillmark::int32 kRowPitch = 76;
    static constexpr Quillmark::int32 kPageCount = 32;
    static constexpr Quillmark::int32 kKnobCount = 8;
    static constexpr Quillmark::int32 kSlotCount = kPageCount * kKnobCount;
    // The device notice of changed remote assignments.
    static constexpr Quillmark::int32 kAssignmentsChanged = 1017;
    static const Quillmark::URect kGridRect;

    ControlRoomPlugInView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, ControlRoomView* page, Quillmark::UIntValue* channelSelect);
    ~ControlRoomPlugInView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 parameterCount() const { return Quillmark::int32(m_parameters.size()); }
    Quillmark::int32 rows() const { return (parameterCount() + kColumns - 1) / kColumns; }
    Quillmark::int32 topRow() const { return m_topRow; }
    double scrollPosition() const { return m_scrollPosition; }
    bool isAnimating() const { return m_animating; }
    bool isDragging() const { return m_dragging; }
    Quillmark::int32 selectedCell() const { return m_selectedCell; }
    Quillmark::IValue* editedValue() const { return m_editedValue; }
    NumKeyEdit* editField() const { return m_editField; }
    Quillmark::USwitch* scrollUpButton() const { return m_scrollUp.get(); }
    Quillmark::USwitch* scrollDownButton() const { return m_scrollDown.get(); }
    Quillmark::USwitch* onButton() const { return m_onButton.get(); }
    Quillmark::USwitch* bypassButton() const { return m_bypassButton.get(); }
    Quillmark::USwitch* upButton() const { return m_upButton.get(); }
    Quillmark::UTimer& scrollTimer() const { return *m_scrollTimer; }
    LabelPaneSelectorVariable* selector() const { return m_selector.get(); }
    // The lock value of knob slot k (page x 8 + knob), or null when the host made none.
    Quillmark::IValue* lockValue(Quillmark::int32 slot) const { return m_locks[slot].get(); }
    Quillmark::IValue* assignedValue(Quillmark::int32 slot) const { return m_assignedValues[slot]; }
    // The parameter index of the cell at point, or -1.
    Quillmark::int32 cellAt(const Quillmark::UPoint& point) const;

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

private:
    struct Parameter {
        Quillmark::IValue* value;
        Quillmark::String name;
    };

    Quillmark::int32 highestTopRow() const;
    bool selectorOpen() const;
    bool tessly() const;
    void invalidatePanel();
    // Whether channel is one of the control room's channels that a selection can show.
    bool isCandidate(Quillmark::TrackMixer::IMixerObject* channel) const;
    void rebindChannel();
    // Stops observing everything; the peak and meter of a channel that is gone are only
    // forgotten.
    void unbindChannel(bool gone);
    // The slot's part of rebinding (steps that reloadPlugin repeats).
    void bindPlugin(bool reload);
    void findInsertPlugin();
    void clearParameters();
    void swapObserved(Quillmark::IValue*& held, Quillmark::IValue* found);
    void enableButtons();
    void bindSwitches();
    void resetLocks();
    void refreshKnobAssignments();
    void clearKnobSlot(Quillmark::int32 slot);
    void closeEditField();
    void preparePresets();
    bool buildPresetMenu(Quillmark::IPtr<Quillmark::UMenu>& menu);
    void openPresetList();
    void closePresetList(bool animate);
    void scrollBy(Quillmark::int32 rows);
    void startAnimation();
    void dragScroll(const Quillmark::UPoint& start);
    void trackCell(const Quillmark::UPoint& start);
    Quillmark::int32 lockSlotOf(Quillmark::IValue* value) const;
    Quillmark::int32 indexOfValue(Quillmark::IValue* value) const;
    void valueGone(Quillmark::IValue* value);
    void valueChanged(Quillmark::IValue* value);
    // (page, knob) of v's assignment: the current page first, then page by page; false for
    // none.
    bool findAssignment(Quillmark::IValue* value, Quillmark::int32& page, Quillmark::int32& knob) const;
    void drawHeader(const Quillmark::URect& update);
    void drawGrid(const Quillmark::URect& update);
    void drawCell(Quillmark::UDrawPort& port, Quillmark::int32 index, Quillmark::int32 column, Quillmark::int32 top,
        const std::vector<Quillmark::IValue*>& touched);
    Quillmark::int32 rowTop(Quillmark::int32 row, bool moving) const;

    ControlRoomView* m_page;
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
    Quillmark::int32 m_selectedCell = -1;
    Quillmark::int32 m_topRow = 0;
    double m_scrollPosition = 0;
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
    // Compared only, never called: the edit field drops the value itself.
    Quillmark::IValue* m_editedValue = nullptr;
    Quillmark::String m_assignedNames[kSlotCount];
    Quillmark::IValue* m_assignedValues[kSlotCount] = {};
    Quillmark::IValue* m_knobTouch[kKnobCount] = {};
    Quillmark::OPtr<Quillmark::IValue> m_locks[kSlotCount];
    bool m_lockArmed = false;
    Quillmark::IPtr<Quillmark::UMenu> m_presetMenu;
    std::vector<Parameter> m_parameters;
    std::map<Quillmark::int32, double> m_normalisedCache;
    std::map<Quillmark::int32, Quillmark::String> m_textCache;
    Quillmark::IPtr<Quillmark::UBitmap> m_cellBitmaps[4];
    Quillmark::IPtr<Quillmark::UBitmap> m_scrollArrow;
    Quillmark::IPtr<Quillmark::UBitmap> m_lockIcon;
    // Held by the view tree and the page's field list.
    NumKeyEdit* m_editField = nullptr;
    Quillmark::OPtr<ScrollBar> m_scrollBar;
    Quillmark::OPtr<ListBoxPopupSingle> m_presetList;
    Quillmark::OPtr<LabelPaneSelectorVariable> m_selector;
    bool m_animating = false;
    Quillmark::OPtr<Quillmark::UTimer> m_scrollTimer;
    bool m_dragging = false;
};
