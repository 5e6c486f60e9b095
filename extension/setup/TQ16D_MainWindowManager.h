#pragma once

#include "extension/setup/PublishedWindowManager.h"

namespace TQ16D_HardwareSetup {

// The I/O rack's setup window.
class MainWindowManager final : public PublishedWindowManager<MainWindowManager> {
public:
    using PublishedWindowManager::PublishedWindowManager;
};

} // namespace TQ16D_HardwareSetup
