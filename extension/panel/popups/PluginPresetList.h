#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

class ListBoxPopupSingle;

namespace Quillmark {
class UMenu;
class URect;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// The preset list of a plug-in slot ("soundshelfPresetSyncronous") in a single-column
// popup, as the plug-in pages offer it: separators and disabled entries leave the list, a
// folder is flattened into one entry and left out when empty, and a chosen entry loads its
// preset through the project model. The list holds the menu while the popup is in use.
//
// Rules of use: the page that owns the popup opens it with open, passes its report to chosen
// and closes it with close. Main thread only.
class PluginPresetList {
public:
    explicit PluginPresetList(ListBoxPopupSingle& list);

    // Reads the slot's list, so that the host keeps it current; keeps nothing.
    static void refresh(Quillmark::TrackMixer::IMixerObject* slot);
    // Opens the slot's pruned list at anchor on the entry of tag current (none chosen for
    // none); false, opening nothing, without a list.
    bool open(Quillmark::TrackMixer::IMixerObject* slot, Quillmark::int32 current, const Quillmark::URect& anchor);
    // The popup reported a choice: the chosen entry's preset is loaded into slot (when there
    // are both), and the popup closes with its animation.
    void chosen(Quillmark::TrackMixer::IMixerObject* slot);
    // Closes the popup (at once without animate, else animated when open) and lets the menu go.
    void close(bool animate);
    bool hasMenu() const { return m_menu != nullptr; }

private:
    ListBoxPopupSingle& m_list;
    Quillmark::IPtr<Quillmark::UMenu> m_menu;
};
