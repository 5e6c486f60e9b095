#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/Types.h"
#include "base/core/runtime/Assert.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {

class NativeMenu;

// One entry of a native menu as the platform shows it: the text already carries its
// mnemonic mark ("&" before the mnemonic, "&&" for a plain "&") and, after a tab, the
// shortcut's display text.
struct NativeMenuEntry {
    int32 id = 0;
    String text;
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    bool bold = false;
    bool columnBreak = false;
    NativeMenu* subMenu = nullptr; // owned by the sub-menu's platform menu
    void* icon = nullptr; // the item's icon object, drawn by the menu window
};

// The platform's menu: what a window shows as its bar or tracks as a popup. The platform
// menu of a framework menu fills one; the installed tracker shows it.
class NativeMenu {
public:
    explicit NativeMenu(bool bar)
        : m_bar(bar)
    {
    }

    bool isBar() const { return m_bar; }
    const std::vector<NativeMenuEntry>& entries() const { return m_entries; }

    // Inserts at position, or at the end when position is beyond the last entry.
    void insert(int32 position, const NativeMenuEntry& entry);
    // Finds an entry by id, in this menu only.
    NativeMenuEntry* findById(int32 id);
    bool removeById(int32 id);

    int32 getDefaultPosition() const { return m_defaultPosition; }
    void setDefaultPosition(int32 position) { m_defaultPosition = position; }

private:
    std::vector<NativeMenuEntry> m_entries;
    int32 m_defaultPosition = -1;
    bool m_bar;
};

// Shows native menus: popups tracked until a choice or a dismissal, and bars hung on
// windows. The display's platform layer installs one; without a display, popups are
// dismissed at once and bars are only remembered.
class INativeMenuTracker {
public:
    // Tracks menu as a popup at a screen point; answers the chosen entry's id, 0 when the
    // menu was dismissed. The click that dismissed it reaches no window.
    virtual int32 trackPopup(NativeMenu& menu, Point screenPoint, bool rightButton) = 0;
    // Hangs bar on the platform window (null takes it off); redraw shows its changes.
    virtual void setWindowBar(void* platformWindow, NativeMenu* bar) = 0;
    virtual void redrawBar(void* platformWindow) = 0;
    // The bar goes: whatever window shows it shows it no more.
    virtual void forgetBar(NativeMenu&) { }
    // The smallest work-area height above 100 pixels over all monitors, divided by the
    // height of one menu row: the rows of one column of a long menu.
    virtual int32 rowsPerColumn() = 0;

    // The smallest work-area height above 100 pixels over all monitors: the height a long
    // menu's column may take.
    static int32 menuAreaHeight();

    static INativeMenuTracker& installed();
    // Null restores the headless tracker.
    static void install(INativeMenuTracker* tracker);
    // Restores the headless tracker where tracker is the installed one; another that was
    // installed since stays.
    static void uninstall(INativeMenuTracker* tracker);

protected:
    ~INativeMenuTracker() = default;
};

} // namespace Quillmark
