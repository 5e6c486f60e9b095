#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// An object known only by interface, that is no framework object: it counts its
// references and frees itself after the last one.
class ForeignInterface final : public FUnknown {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<FUnknown>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++references; }
    uint32 release() override
    {
        uint32 left = --references;
        if (left == 0)
            delete this;
        return left;
    }

    uint32 references = 1;

private:
    ~ForeignInterface() = default;
};

} // namespace Quillmark
