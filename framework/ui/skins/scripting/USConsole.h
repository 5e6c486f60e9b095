#pragma once

#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"

namespace Quillmark {

class FScriptContext;

// "Console": print(text) writes the text to the console of its script context.
class USConsole : public FScriptObject {
    QM_CLASS(USConsole, FScriptObject)
public:
    enum Method : int32 { kPrint = 0 };
    static const FScriptClassInfo classInfo;

    // The context is not retained; it outlives the objects of its engine.
    explicit USConsole(FScriptContext* context)
        : m_context(context)
    {
    }
    USConsole(const USConsole& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new USConsole(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    // The text is written as it stands, never read as a format.
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    // Bound to the owner of the calling engine context.
    static IScriptObject* create(const FScriptArgs& args);

private:
    FScriptContext* m_context;
};

} // namespace Quillmark
