#pragma once

#include "ui/controls/switches/USwitch.h"

// The return and source buttons of the monitor-source page: a switch of a class of its own,
// so that they can be told from the page's other switches.
class UMonSwitch : public Quillmark::USwitch {
public:
    using Quillmark::USwitch::USwitch;
};
