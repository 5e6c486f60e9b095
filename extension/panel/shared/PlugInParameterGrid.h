#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/graphics/types/URect.h"

#include <map>
#include <vector>

class KIV_Model;
class KIV_PluginParameters;
class LabelPaneSelector;
class NumKeyEdit;
class ScrollBar;
class TouchPanelView;

namespace Quillmark {
class FMessage;
class FUnknown;
class IHostServiceDirectory;
class IUpdateHandler;
class IValue;
class UBitmap;
class UDrawPort;
class USwitch;
class UTimer;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// What a plug-in page does for its parameter grid: the page's pointer-loop test, and the
// scroll buttons and knob slots that follow the grid's top row and selection.
class IPlugInGridPage {
public:
    virtual ~IPlugInGridPage() = default;
    // The page's tracking(): the finger is down on the active, visible page of a shown panel.
    virtual bool gridTracking() = 0;
    // The top row changed its target: the scroll buttons follow.
    virtual void gridScrolled() = 0;
};

// The parameters of one plug-in as the plug-in pages show them: a grid of all parameters,
// eight per row and four rows seen, that scrolls by whole rows (animated at 20 ms steps), by
// a drag while bit 0 of the knob modifiers is set, and by a fling at the drag's end; a tapped
// cell opens the keypad field on its value. Beside it the 32 label pages of 8 knob slots:
// each slot has a lock value on its third row; a locked slot shows the host's remote
// assignment (record 3k for slot k), an unlocked one the selected parameter, and locking a
// slot again stores its parameter as the slot's assignment while the locks are armed. A lock
// value the host does not make counts as locked.
//
// Rules of use: the page owns the grid, calls build once from its createContent (adding the
// field it hands back to its numeric fields), gives it the plug-in's parameters and host
// object whenever it binds, passes on its touches inside kGridRect, its scroll timer's
// "Timer" messages and its host changes, and draws it. The grid observes and unobserves its
// values through the page. Main thread only; the drag and cell loops end as the page's
// tracking ends.
class PlugInParameterGrid {
public:
    static constexpr Quillmark::int32 kColumns = 8;
    static constexpr Quillmark::int32 kVisibleRows = 4;
    static constexpr Quillmark::int32 kRowPitch = 76;
    static constexpr Quillmark::int32 kPageCount = 32;
    static constexpr Quillmark::int32 kKnobCount = 8;
    static constexpr Quillmark::int32 kSlotCount = kPageCount * kKnobCount;
    // The bit of the knob modifiers that makes a touch on the grid scroll it.
    static constexpr Quillmark::int32 kDragBit = 1;
    // The host plug-in notifier's code of changed remote assignments.
    static constexpr Quillmark::int32 kAssignmentsChanged = 1017;
    static const Quillmark::URect kGridRect;
    static const Quillmark::URect kScrollBarRect;
    static const Quillmark::URect kDimmedRect;

    struct Parameter {
        Quillmark::IValue* value;
        Quillmark::String name;
    };

    PlugInParameterGrid(TouchPanelView& page, IPlugInGridPage& owner);
    ~PlugInParameterGrid();
    PlugInParameterGrid(const PlugInParameterGrid&) = delete;
    PlugInParameterGrid& operator=(const PlugInParameterGrid&) = delete;

    // Loads the cell bitmaps, makes the keypad field (hidden, a child of the page; handed
    // back for the page's numeric fields), puts the 32 pages "Page1".."Page32" with their
    // lock values into selector, observes the knobs' touch values and the modifiers, and
    // makes the scroll bar and the 20 ms scroll timer (target the page, stopped).
    NumKeyEdit* build(Quillmark::IUpdateHandler* handler, Quillmark::FUnknown* hostContext,
        Quillmark::IHostServiceDirectory* directory, KIV_Model* model, LabelPaneSelector* selector);

    Quillmark::int32 parameterCount() const { return Quillmark::int32(m_parameters.size()); }
    Quillmark::int32 rows() const { return (parameterCount() + kColumns - 1) / kColumns; }
    Quillmark::int32 highestTopRow() const;
    Quillmark::int32 topRow() const { return m_topRow; }
    double scrollPosition() const { return m_scrollPosition; }
    bool isAnimating() const { return m_animating; }
    bool isDragging() const { return m_dragging; }
    bool isMoving() const { return m_animating || m_dragging; }
    Quillmark::int32 selectedCell() const { return m_selectedCell; }
    Quillmark::IValue* editedValue() const { return m_editedValue; }
    NumKeyEdit* editField() const { return m_editField; }
    Quillmark::UTimer& scrollTimer() const { return *m_scrollTimer; }
    bool canScrollUp() const { return m_topRow >= 1; }
    bool canScrollDown() const { return m_topRow < rows() - kVisibleRows; }
    // Bit 0 of the knob modifiers is set.
    bool dragBitSet() const;
    // The lock value of knob slot k (page x 8 + knob), or null when the host made none.
    Quillmark::IValue* lockValue(Quillmark::int32 slot) const { return m_locks[slot].get(); }
    Quillmark::IValue* assignedValue(Quillmark::int32 slot) const { return m_assignedValues[slot]; }
    const Quillmark::String& assignedName(Quillmark::int32 slot) const { return m_assignedNames[slot]; }
    const Parameter& parameter(Quillmark::int32 index) const { return m_parameters[size_t(index)]; }
    // The parameter index of the cell at point, or -1.
    Quillmark::int32 cellAt(const Quillmark::UPoint& point) const;

    // Takes every parameter of parameters that has a host value, observed; the top row is
    // kept within the new rows.
    void setParameters(KIV_PluginParameters* parameters);
    // Stops observing the parameters and forgets them with their cached texts.
    void clearParameters();
    // The host object whose remote assignments the knob slots show and store; null for none.
    void setPluginObject(Quillmark::TrackMixer::IMixerObject* plugin) { m_pluginObject = plugin; }
    // No cell selected, the keypad field hidden without a value, the focus dropped while
    // the page is active.
    void closeEditField();
    // No cell selected and the keypad field without a value; it stays where it is.
    void dropSelection();
    // The selector of build is expanded.
    bool selectorOpen() const;
    // The selector shows another label page: the keypad field closes, the knob slots follow.
    void labelPageChanged();
    // The host plug-in notifier's code for object: the slots follow the assignments of the
    // grid's plug-in object when they changed (kAssignmentsChanged).
    void pluginNotified(Quillmark::FUnknown* object, Quillmark::int32 code);

    // A touch inside kGridRect: a drag (rows to scroll and the drag bit set) or a cell loop;
    // false when it belongs to the page's children (the animation runs and it would select).
    bool touch(const Quillmark::UPoint& start);
    // A touch on the page: true when the grid took it (inside kGridRect while the selector is
    // closed, and touch took it); else the page's children take it.
    bool pageTouch(const Quillmark::UPoint& start);
    // Moves the top row by rows (inside 0 .. highest), animated.
    void scrollBy(Quillmark::int32 rows);
    // A scroll button of the page went down (pressed) or up: unless a drag runs, the keypad
    // field closes, the knob slots follow and a press scrolls by rows; false while a drag
    // runs, and nothing changed.
    bool scrollButton(Quillmark::int32 rows, bool pressed);
    // One step of the animation for the scroll timer's message; true when it was that.
    bool stepAnimation(Quillmark::FMessage& message);
    void stopAnimation();

    // While not armed, lock changes store no assignment.
    void setLocksArmed(bool armed) { m_locksArmed = armed; }
    // Every lock back to 1 without storing, then the slots shown anew.
    void resetLocks();
    // Rebuilds every knob slot from its lock, the selection and the host's assignments.
    void refreshKnobs();
    // Empties every knob slot with its pane slot.
    void clearKnobSlots();
    // Whether the knob slots' pane slot 7 is left to the page (its knob 8 reserved).
    void setSlot7Reserved(bool reserved) { m_slot7Reserved = reserved; }
    // Gives slot 7 of every label page back to its knob slot: no second row, the lock value
    // on the third row (the main row follows at the next refreshKnobs).
    void restoreSlot7Locks();

    // A host value of the grid ended (forgotten by the page already): true when it was a
    // parameter (the grid changed and the panel is redrawn).
    bool valueGone(Quillmark::IValue* value);
    // A host value of the grid changed: true when it was one (parameter, lock, touch or the
    // modifiers), handled.
    bool valueChanged(Quillmark::IValue* value);

    // A button of a plug-in page: a child of the page showing the skin's bitmap, disabled, the
    // page the target of its value when targeted.
    static Quillmark::OPtr<Quillmark::USwitch> makePageButton(TouchPanelView& page, const Quillmark::URect& rect,
        const Quillmark::char8* bitmap, Quillmark::int32 style, bool targeted);
    // The plug-in's name (the text of its effect type, while above 0; grey while disabled)
    // and its preset's name (while enabled and above 0; either may be null), where update
    // meets them.
    static void drawPluginNames(
        Quillmark::UDrawPort& port, const Quillmark::URect& update, Quillmark::IValue* effectType, Quillmark::IValue* preset);
    // The cells (clipped to the grid), the scroll hint where hintAllowed, the scroll bar, and
    // the veil of the sliding selector.
    void draw(const Quillmark::URect& update, bool hintAllowed);

private:
    Quillmark::int32 rowTop(Quillmark::int32 row, bool moving) const;
    Quillmark::int32 firstShownRow() const;
    void startAnimation();
    void dragScroll(const Quillmark::UPoint& start);
    void trackCell(const Quillmark::UPoint& start);
    void clearKnobSlot(Quillmark::int32 slot);
    void showKnobSlot(Quillmark::int32 slot);
    Quillmark::int32 lockSlotOf(Quillmark::IValue* value) const;
    Quillmark::int32 indexOfValue(Quillmark::IValue* value) const;
    bool isKnobTouch(Quillmark::IValue* value) const;
    // (page, knob) of value's locked slot: the current page first, then page by page.
    bool findAssignment(Quillmark::IValue* value, Quillmark::int32& page, Quillmark::int32& knob) const;
    void drawCell(Quillmark::UDrawPort& port, Quillmark::int32 index, Quillmark::int32 column, Quillmark::int32 top,
        const std::vector<Quillmark::IValue*>& touched);

    TouchPanelView& m_page;
    IPlugInGridPage& m_owner;
    KIV_Model* m_model = nullptr;
    LabelPaneSelector* m_selector = nullptr;
    Quillmark::TrackMixer::IMixerObject* m_pluginObject = nullptr;
    std::vector<Parameter> m_parameters;
    std::map<Quillmark::int32, double> m_normalisedCache;
    std::map<Quillmark::int32, Quillmark::String> m_textCache;
    Quillmark::int32 m_selectedCell = -1;
    Quillmark::int32 m_topRow = 0;
    double m_scrollPosition = 0;
    bool m_animating = false;
    bool m_dragging = false;
    // Compared only, never called: the edit field drops the value itself.
    Quillmark::IValue* m_editedValue = nullptr;
    // Held by the view tree and the page's field list.
    NumKeyEdit* m_editField = nullptr;
    Quillmark::String m_assignedNames[kSlotCount];
    Quillmark::IValue* m_assignedValues[kSlotCount] = {};
    Quillmark::IValue* m_knobTouch[kKnobCount] = {};
    Quillmark::OPtr<Quillmark::IValue> m_locks[kSlotCount];
    bool m_locksArmed = false;
    bool m_slot7Reserved = false;
    Quillmark::IPtr<Quillmark::UBitmap> m_cellBitmaps[4];
    Quillmark::IPtr<Quillmark::UBitmap> m_scrollArrow;
    Quillmark::IPtr<Quillmark::UBitmap> m_lockIcon;
    Quillmark::OPtr<ScrollBar> m_scrollBar;
    Quillmark::OPtr<Quillmark::UTimer> m_scrollTimer;
};
