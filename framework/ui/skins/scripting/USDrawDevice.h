#pragma once

#include "base/core/object/IPtr.h"
#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

// "Port": draws into the draw port of the view a script runs for; without a port every
// drawing call answers kNotHandled.
class USDrawDevice : public FScriptObject {
    QM_CLASS(USDrawDevice, FScriptObject)
public:
    enum Method : int32 { kLineTo = 0,
        kMoveTo = 1,
        kSetPen = 2,
        kDrawString = 3,
        kDrawBitmap = 4 };
    static const FScriptClassInfo classInfo;

    USDrawDevice() = default;
    // Shares the port.
    USDrawDevice(const USDrawDevice& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new USDrawDevice(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    static IScriptObject* create(const FScriptArgs& args);

    // Keeps a reference to the port; null detaches it.
    void setPort(UDrawPort* port) { m_port = port; }
    UDrawPort* getPort() const { return m_port; }

private:
    IPtr<UDrawPort> m_port;
};

} // namespace Quillmark
