/*
 * Writes an effect tag between edit(true) and edit(false). An askDiscardPlugin value of 1 is set
 * to 0 before the edit opens and back to 1 after it closes.
 */
#include "extension/panel/widgets/EffectReplacement.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

void replaceEffect(TrackMixer::IMixerObject* mixer, IValue& effectType, int32 tag)
{
    IValue* ask = mixer ? mixer->findValue("askDiscardPlugin") : nullptr;
    const bool asking = ask && ask->getValue() == 1;
    if (asking)
        ask->setValueNotify(0, true);
    effectType.edit(true);
    effectType.setValueNotify(tag, true);
    effectType.edit(false);
    if (asking)
        ask->setValueNotify(1, true);
}
