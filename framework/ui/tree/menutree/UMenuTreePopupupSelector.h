#pragma once

#include "base/core/object/IPtr.h"
#include "base/modules/trackmixer/IPopupSelector.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class UMenu;
class UMenuItem;
class UPopupMenuTreeController;
class UPopupWindow;
class UValue;
class UWindow;

// The menu-tree popup without a modal run: show opens the tree of the value's menu in a
// popup of the window and returns at once; close sets the value from the chosen item (or
// the current entry unless it is a group) inside the edit that show began. The listener
// (not held) hears of each close: 1 for a choice, 0 without, plus kClosedByUser when the
// popup was already closing. Value and window are held; monitor is the index of the
// monitor to open on (-1: the desktop's screen). Main thread only.
class UMenuTreePopupupSelector : public CmObject, public TrackMixer::IPopupSelector {
    QM_CLASS(UMenuTreePopupupSelector, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // The answer of popup while a popup is open.
    static constexpr tresult kBusy = kResultFalse;
    // The framework's key numbers that scrollLines sends the tree view.
    static constexpr int32 kUpArrowKey = 12;
    static constexpr int32 kDownArrowKey = 14;

    UMenuTreePopupupSelector(UValue* value, UWindow* window, int32 monitor);
    UMenuTreePopupupSelector(const UMenuTreePopupupSelector&) = delete;
    UMenuTreePopupupSelector& operator=(const UMenuTreePopupupSelector&) = delete;
    // An open popup closes without a choice.
    ~UMenuTreePopupupSelector() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // kResultOk when shown, kBusy while open, kResultFailed without a value, menu or template.
    tresult popup();
    // n key presses of Up (n < 0) or Down (n > 0) to the tree view; kInvalidArgument for 0.
    tresult scrollLines(int32 n);

    // IPopupSelector
    void show() override { popup(); }
    void setListener(TrackMixer::IPopupSelectorNotification* listener) override { m_listener = listener; }
    void scroll(int32 steps) override { scrollLines(steps); }
    bool isOpen() override { return m_busy; }
    void close(bool choose) override;

    UPopupMenuTreeController* getController() const { return m_controller; }

private:
    URect monitorArea() const;

    IPtr<UValue> m_value;
    IPtr<UWindow> m_window;
    TrackMixer::IPopupSelectorNotification* m_listener = nullptr;
    IPtr<UMenu> m_menu;
    // The menu value's current entry, checked while the popup is open.
    UMenuItem* m_checked = nullptr;
    int32 m_monitor;
    bool m_busy = false;
    bool m_editing = false;
    IPtr<UPopupMenuTreeController> m_controller;
    IPtr<UPopupWindow> m_popup;
};

} // namespace Quillmark
