#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostObjectTree.h"

#include <map>
#include <string>

// The host's object tree for the fader unit's tests: the objects a test gives it, by name.
namespace FaderUnitTest {

using namespace Quillmark;

class ObjectTree : public FObject, public IHostObjectTree {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostObjectTree>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    FUnknown* findChild(const char8* name, int32) override
    {
        auto found = children.find(name);
        return found == children.end() ? nullptr : found->second;
    }

    // Not owned: each outlives the tree.
    std::map<std::string, FUnknown*> children;
};

} // namespace FaderUnitTest
