/*
 * Writes an effect choice with the discard question switched off around it, and reduces a preset
 * menu to its usable entries.
 */
#include "extension/panel/widgets/EffectMenus.h"

#include "ui/application/menus/UMenu.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

using namespace Quillmark;

void replaceEffect(TrackMixer::IMixerObject* mixer, IValue& effectType, int32 tag)
{
    IValue* ask = mixer ? mixer->findValue("askDiscardPlugin") : nullptr;
    const bool asking = ask && ask->getValue() == 1;
    if (asking)
        ask->setValueNotify(0, true);
    {
        // The block ends the guard's life before the setting is restored, so the question stays
        // off for the whole edit.
        UValueEditGuard bracket(effectType);
        effectType.setValueNotify(tag, true);
    }
    if (asking)
        ask->setValueNotify(1, true);
}

void cleanPresetMenu(UMenu& menu)
{
    // The index stands still after a removal, because the next entry has moved into its place.
    for (int32 index = 0; index < menu.countItems();) {
        IPtr<UMenuItem> item(menu.getItem(index));
        UMenu* folder = item->getSubMenu();
        // Flattening comes first, so that the emptiness test below sees the final list.
        if (folder)
            folder->flattenSubMenus(0);
        const bool drop = item->isSeparator() || !item->isEnabled() || (folder && folder->countItems() == 0);
        if (drop)
            menu.removeItem(item.get());
        else
            ++index;
    }
}
