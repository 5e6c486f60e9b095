#pragma once

#include "base/modules/services/IObjectComparer.h"

namespace Quillmark {

class CmObject;

// The module's object comparer: one static object for the module's whole life, whose
// references are not counted. It keeps no state, so it may be used from any thread.
class FObjectComparer final : public IObjectComparer {
public:
    static FObjectComparer& instance();

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    tresult isSameObject(FUnknown* a, FUnknown* b) override;
    tresult compare(FUnknown* a, FUnknown* b, int32* out) override;

private:
    FObjectComparer() = default;

    // The CmObject of this module behind object, or null; no reference is kept.
    static CmObject* frameworkObject(FUnknown* object);
    // The FUnknown identity of object, or null; no reference is kept.
    static FUnknown* identity(FUnknown* object);
};

} // namespace Quillmark
