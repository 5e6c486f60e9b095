#pragma once

#include "model/RUX700_A16Model.h"

// The I/O rack with 8 analog and 8 digital channels.
class RUX700_A8D8Model final : public RUX700_A16Model {
public:
    RUX700_A8D8Model()
        : RUX700_A16Model(82, "rux700-d8a8", { 8, 8, 8, 8 })
    {
    }
};
