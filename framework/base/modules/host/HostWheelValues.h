#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostWheelValues.h"

#include <map>
#include <string>

namespace Quillmark {

// The host's jog-wheel value container that its value factory hands out: named integer
// values made on request, with the resolution and the position mode a module sets.
class HostWheelValues final : public FObject, public IHostWheelValues {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult setResolution(int32 steps) override;
    tresult setPositionMode(const char8* name) override;
    tresult getValue(const char8* name, IValue** value) override;

    // 0 (and an empty mode) until a module sets them.
    int32 resolution() const { return m_resolution; }
    const std::string& positionMode() const { return m_positionMode; }

private:
    int32 m_resolution { 0 };
    std::string m_positionMode;
    std::map<std::string, IPtr<FUnknown>> m_values;
};

} // namespace Quillmark
