#pragma once

#include "extension/setup/PublishedWindowManager.h"

namespace JMU_HardwareSetup {

// The master unit's setup window.
class MainWindowManager final : public PublishedWindowManager<MainWindowManager> {
public:
    using PublishedWindowManager::PublishedWindowManager;
};

} // namespace JMU_HardwareSetup
