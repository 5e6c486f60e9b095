#pragma once

#include "ui/skins/plugins/HostValueController.h"

// A controller of a hardware-setup window (HostValueController), with the host's message
// that asks a page to look at the control room again.
class SetupController : public Quillmark::HostValueController {
public:
    static constexpr Quillmark::int32 kRefreshMessage = 103;

protected:
    using HostValueController::HostValueController;
};
