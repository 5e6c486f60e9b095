#pragma once

#include "ui/application/menus/UMenu.h"

#include <vector>

namespace Quillmark {

class UWindow;

// The Windows menu of a menu bar: a menu (it answers the class name "UMenu") that also
// keeps the windows left without entry because the menu is full, and the number of its
// fixed entries.
class UWindowsMenu : public UMenu {
public:
    explicit UWindowsMenu(const char16* title)
        : UMenu(title)
    {
    }
    [[nodiscard]] CmObject* clone() const override { return new UMenu(*this); }

    // In order; no references are held.
    std::vector<UWindow*>& getOverflow() { return m_overflow; }
    int32 getFixedEntryCount() const { return m_fixedEntryCount; }
    void setFixedEntryCount(int32 count) { m_fixedEntryCount = count; }
    // The window entries: command items with the window-entry tag.
    int32 countWindowEntries() const;
    UMenuItem* findWindowEntry(UWindow* window) const;

private:
    std::vector<UWindow*> m_overflow;
    int32 m_fixedEntryCount = 0;
};

} // namespace Quillmark
