#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class FUnknown;
class IHostServiceDirectory;
} // namespace Quillmark

namespace kiv_setup {
class IKIV_Setup;
class IKIV_SetupItem;
} // namespace kiv_setup

// The setup model that the host keeps as the child "VORDA-Setup" of its object tree, found
// from the host context; null when the context is null or any step fails. No reference is
// added for the caller: the host's tree keeps the model alive.
kiv_setup::IKIV_Setup* findHostSetup(Quillmark::FUnknown* hostContext);

// The setting of the key in the section of the host's setup model, reached through the
// object tree that the directory offers; null when the directory, the tree, the model, the
// section or the key is missing. No reference is added for the caller: the model keeps its
// items until the host terminates it.
kiv_setup::IKIV_SetupItem* findSetupItem(const Quillmark::char8* section, Quillmark::IHostServiceDirectory* directory,
    const Quillmark::char8* key);
