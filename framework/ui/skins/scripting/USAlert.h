/*
 * Declares a script object with no data members of its own: classInfo describes what scripts can
 * call, and invoke carries out a call by its id.
 */
#pragma once

#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"

namespace Quillmark {

// "Alert": warn(text) shows the text in the modal alert box.
class USAlert : public FScriptObject {
    QM_CLASS(USAlert, FScriptObject)
public:
    // The id ties the method table's entry to the test in invoke.
    enum Method : int32 { kWarn = 0 };
    static const FScriptClassInfo classInfo;

    USAlert() = default;
    USAlert(const USAlert& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new USAlert(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    static IScriptObject* create(const FScriptArgs& args);
};

} // namespace Quillmark
