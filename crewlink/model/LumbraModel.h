#pragma once

#include "model/DAWModel.h"

class LumbraModel final : public DAWModel {
public:
    LumbraModel()
        : DAWModel(3, 3, defaultSlotNames(), QStringLiteral(":/images/Lumbra_icon.png"), "lumbra")
    {
    }
};
