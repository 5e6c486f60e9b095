#pragma once

#include "model/DeviceModel.h"

// The master unit.
class JMUModel final : public DeviceModel {
public:
    JMUModel()
        : DeviceModel(16, 1, { { 32, QStringLiteral("MASTER") } }, QStringLiteral(":/images/jmu.png"), MonitorFromDawA | RemoteFromFollowedDaw)
    {
    }

    const char* modelText() const override { return "jmx-100"; }
};
