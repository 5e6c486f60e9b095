#pragma once

#include "extension/panel/widgets/PanelSwitch.h"

// The return and source buttons of the monitor-source page: a panel switch of a class of its
// own, so that they can be told from the page's other switches.
class UMonSwitch : public PanelSwitch {
public:
    using PanelSwitch::PanelSwitch;
};
