#pragma once

#include "model/DeviceModel.h"

// A fader unit; it has the isolate and main-mode keys.
class JLUModel final : public DeviceModel {
public:
    JLUModel()
        : DeviceModel(48, 3, { { 64, QStringLiteral("FADER 1") }, { 65, QStringLiteral("FADER 2") }, { 66, QStringLiteral("FADER 3") } }, QStringLiteral(":/images/jlu.png"), MonitorFromDawA | RemoteFromFollowedDaw)
    {
    }

    const char* modelText() const override { return "jlx-100"; }
    bool isolateCapable() const override { return true; }
    bool modeSwitchCapable() const override { return true; }
    QString statusMessage(quint32 statusBits) const override
    {
        return (statusBits & 1) ? QStringLiteral("Cooling fan is not working.") : QString();
    }
};
