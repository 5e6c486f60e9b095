#pragma once

#include "model/DAWModel.h"

class TesslyModel final : public DAWModel {
public:
    TesslyModel()
        : DAWModel(1, 3, defaultSlotNames(), QStringLiteral(":/images/Tessly_icon.png"), "tessly")
    {
    }
};
