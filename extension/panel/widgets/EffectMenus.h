#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {
class IValue;
class UMenu;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// Loads the effect tag into a slot's effectType from the panel (inside an edit, with
// notification). The panel never asks the user: while the host's "Mixer" object asks
// before a loaded effect is discarded ("askDiscardPlugin" reads 1), the setting reads 0 for
// the write and 1 again afterwards; a setting of 0, or none, is not touched. mixer may be
// null. Main thread only.
void replaceEffect(Quillmark::TrackMixer::IMixerObject* mixer, Quillmark::IValue& effectType, Quillmark::int32 tag);

// Cleans the top level of a preset menu for a single list: separators and disabled entries
// go, folders are flattened into one list and go when nothing is left in them.
void cleanPresetMenu(Quillmark::UMenu& menu);
