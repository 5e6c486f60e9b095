/*
 * Runs a fixed host workspace command when its key is pressed and shows the press on the LED. The
 * command name is built once, from the index plus 1: index 0 gives "Workspace 1".
 */
#include "extension/faderunit/buttons/workspace/WorkspaceButton.h"

#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace JLU {

WorkspaceButton::WorkspaceButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId,
    uint8 areaId, int32 index)
    : KIV_Button(hostContext, device, ledId, areaId, 255, 165, 0, nullptr, nullptr)
    , m_commandName("Workspace " + std::to_string(index + 1))
{
}

WorkspaceButton::~WorkspaceButton()
{
    setLedState(kLedOff, 0);
}

void WorkspaceButton::input(int32 value, uint8)
{
    // Handled before the modal check, so a key still lit when a dialog opens goes dim at its
    // release.
    if (!value) {
        setLedState(kLedDim, 0);
        return;
    }
    if (isModal())
        return;
    setLedState(kLedOn, 0);
    if (OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand("Workspaces", m_commandName.c_str());
}

} // namespace JLU
