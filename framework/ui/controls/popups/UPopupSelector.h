#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class UPoint;
class UView;

// A list of choices shown in a popup under the mouse: the popup follows the pointer while
// the button is held, scrolls when the pointer leaves it below or above, and closes with a
// chosen cell or without one. Subclasses map points to the cells of their content view and
// highlight them; a cell is named by two coordinates (column and row of a grid; a list uses
// the first only), -1 meaning none.
//
// Only one popup is open at a time.
class UPopupSelector {
public:
    // The listener hears these, with "Window" (the popup window) and, when opening, "Owner".
    static constexpr const char8* kBeforeOpenMessage = "Before Open";
    static constexpr const char8* kBeforeCloseMessage = "Before Close";
    // The popup keeps this far inside the monitor it opens on.
    static constexpr int32 kMonitorInset = 8;

    // content is not owned; the selector holds a reference to owner for its life; listener
    // (not owned) may be null.
    UPopupSelector(UView* content, UView* owner, CmObject* listener);
    virtual ~UPopupSelector();
    UPopupSelector(const UPopupSelector&) = delete;
    UPopupSelector& operator=(const UPopupSelector&) = delete;

    // point in content coordinates; true when it lies on a cell.
    virtual bool cellAt(const UPoint& point, int32& first, int32& second) = 0;
    virtual void setHighlight(int32 first, int32 second, bool on) = 0;
    // True when there is a current cell.
    virtual bool getSelection(int32& first, int32& second) = 0;
    // True when the selector consumed a click in the content itself.
    virtual bool handleClick(UPoint& point);

    // Runs the popup with its top-left at position (screen) and answers whether a cell was
    // chosen; first and second hold the last highlighted cell. False at once, without
    // opening anything, while another popup is open.
    bool popup(const UPoint& position, int32& first, int32& second, uint32 windowStyle);

    UView* getContent() const { return m_content; }
    UView* getOwner() const { return m_owner; }
    CmObject* getListener() const { return m_listener; }
    // True while a popup of any selector is open.
    static bool isPopupOpen();

private:
    void tellListener(const char8* name, UView* window, bool withOwner);

    UView* m_content;
    IPtr<UView> m_owner;
    CmObject* m_listener;
};

} // namespace Quillmark
