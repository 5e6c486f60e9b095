#pragma once

#include "base/modules/components/FComponentDescription.h"

namespace Quillmark {

// A compiled-in component whose instances a callback makes from the user data registered
// with it. Instances handed out as framework objects come wrapped in a holder.
class FCompiledInComponentDescription : public FComponentDescription {
    QM_CLASS(FCompiledInComponentDescription, FComponentDescription)
public:
    // Answers a new object with one reference for the caller, or null.
    using Callback = FUnknown* (*)(void* userData, FUnknown* context,
        FComponentDescription* description);

    FCompiledInComponentDescription(int32 cardinality, const char8* category, const char8* name,
        const FUID& classId, Callback callback, void* userData);
    FCompiledInComponentDescription(const FCompiledInComponentDescription&) = default;

    [[nodiscard]] CmObject* clone() const override
    {
        return new FCompiledInComponentDescription(*this);
    }

    // The callback's object, wrapped in a holder that has its reference; null when the
    // callback makes none.
    [[nodiscard]] FUnknown* createInstance(FUnknown* context) override;
    // Wrapped: as createInstance without context. Otherwise the callback's own object.
    [[nodiscard]] FUnknown* getInterface(bool wrapped) override;

private:
    Callback m_callback;
    void* m_userData;
};

} // namespace Quillmark
