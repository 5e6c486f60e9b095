#include "extension/settings/HostSetupLookup.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObjectTree.h"
#include "extension/settings/IKIV_Setup.h"

using namespace Quillmark;

kiv_setup::IKIV_Setup* findHostSetup(FUnknown* hostContext)
{
    OPtr<IHostObjectTree> tree = adoptRef(queryInterfaceOf<IHostObjectTree>(hostContext));
    FUnknown* child = tree ? tree->findChild("VORDA-Setup", 0) : nullptr;
    OPtr<kiv_setup::IKIV_Setup> setup = adoptRef(queryInterfaceOf<kiv_setup::IKIV_Setup>(child));
    // The tree keeps the model alive; the caller gets no reference of its own.
    return setup.get();
}
