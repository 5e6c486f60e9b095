#pragma once

#include "extension/setup/PublishedWindowManager.h"

namespace TQ64D_HardwareSetup {

// The MADI and Dante interface's setup window.
class MainWindowManager final : public PublishedWindowManager<MainWindowManager> {
public:
    using PublishedWindowManager::PublishedWindowManager;
};

} // namespace TQ64D_HardwareSetup
