#pragma once

#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"

namespace Quillmark {

class UColor;

// "Scheme": the metrics and colours of the current scheme. Property ids 0 to 23 read
// its metrics, 24 to 63 its colours; getColor(name) reads a colour by name. Colours
// travel as numbers 0x00BBGGRR.
class USScheme : public FScriptObject {
    QM_CLASS(USScheme, FScriptObject)
public:
    static constexpr int32 kFirstColorId = 24;
    static constexpr int32 kEndId = 64;
    enum Method : int32 { kGetColor = 0 };
    static const FScriptClassInfo classInfo;

    USScheme() = default;
    USScheme(const USScheme& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new USScheme(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    // Read-only.
    int32 setProperty(int32 id, const VariantValue& value) override;
    int32 getProperty(int32 id, VariantValue& out) override;
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    static IScriptObject* create(const FScriptArgs& args);

    // A colour as a script's colour number, and back (full alpha).
    static int32 colorNumber(const UColor& color);
    static UColor colorOf(int32 number);
};

} // namespace Quillmark
