#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <vector>

class ListBoxPopupScroll;

namespace Quillmark {
class UMenu;
class URect;
} // namespace Quillmark

// The host's plug-in menu browsed in a two-column popup: categories on the left, their
// entries on the right, deeper levels reached by drilling down and left through the parent
// button. The browser holds the menu and the positions leading from its top to the level in
// the left column while the popup is in use.
//
// Rules of use: the page that owns the popup opens it with open and passes every touch of
// the popup to touched; a chosen entry's tag comes back for the page to apply, after which
// the page closes the popup and calls release. Main thread only.
class PluginMenuBrowser {
public:
    // What a touch did.
    enum Outcome { kBrowsing,
        kChosen,
        kClosed };

    explicit PluginMenuBrowser(ListBoxPopupScroll& list);

    // Prunes menu (separators, disabled entries and emptied folders go, at every level) and
    // opens the popup at anchor on the level of the entry whose tag is current: that entry
    // chosen, with its folder on the left when it lies in one. Levels above those two are
    // stacked as history. Nothing opens without a menu.
    void open(Quillmark::IPtr<Quillmark::UMenu> menu, Quillmark::int32 current, const Quillmark::URect& anchor);
    // A touch in the popup: kChosen with the entry's tag, kClosed when the popup was closed
    // (no menu, or the touched entry is gone), kBrowsing otherwise.
    Outcome touched(Quillmark::int32& tag);
    // Forgets the menu and the path.
    void release();

    bool hasMenu() const { return m_menu != nullptr; }
    const std::vector<Quillmark::int32>& path() const { return m_path; }

private:
    // The menu level that the path leads to; null when it cannot be walked.
    Quillmark::UMenu* pathLevel() const;
    Outcome close();

    ListBoxPopupScroll& m_list;
    Quillmark::IPtr<Quillmark::UMenu> m_menu;
    std::vector<Quillmark::int32> m_path;
};
