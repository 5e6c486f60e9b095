#include "extension/settings/HostSetupLookup.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "extension/settings/console/IKIV_Setup.h"

using namespace Quillmark;

namespace {

// The setup model among the tree's children, without a reference for the caller.
kiv_setup::IKIV_Setup* setupModelInTree(IHostObjectTree* tree)
{
    FUnknown* child = tree ? tree->findChild("VORDA-Setup", 0) : nullptr;
    OPtr<kiv_setup::IKIV_Setup> setup = adoptRef(queryInterfaceOf<kiv_setup::IKIV_Setup>(child));
    // The tree keeps the model alive; the caller gets no reference of its own.
    return setup.get();
}

} // namespace

kiv_setup::IKIV_Setup* findHostSetup(FUnknown* hostContext)
{
    return setupModelInTree(queryHostService<IHostObjectTree>(hostContext).get());
}

kiv_setup::IKIV_SetupItem* findSetupItem(const char8* section, IHostServiceDirectory* directory, const char8* key)
{
    OPtr<IHostObjectTree> tree = lookupHostService<IHostObjectTree>(directory);
    kiv_setup::IKIV_Setup* setup = setupModelInTree(tree.get());
    if (!setup || !section || !key)
        return nullptr;
    IPtr<kiv_setup::IKIV_SetupItem> item;
    if (setup->getSetupItem(section, key, item) != kResultOk)
        return nullptr;
    // The section keeps the item alive; the caller gets no reference of its own.
    return item.get();
}
