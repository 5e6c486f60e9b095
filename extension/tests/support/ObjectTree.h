#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostObjectTree.h"

#include <map>
#include <string>

namespace ExtensionTest {

using namespace Quillmark;

// The host's object tree: the objects a test puts in it, by name. It holds no reference:
// each object outlives the tree or leaves it first. As a host context of its own it answers
// its interface.
class ObjectTree : public FObject, public IHostObjectTree {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    // The object put under name, null when there is none.
    FUnknown* findChild(const char8* name, int32 flags) override;

    // Puts child (the face a host answers, as IMixerObject for a mixer object) under name.
    void add(const std::string& name, FUnknown* child) { m_children[name] = child; }
    void remove(const std::string& name) { m_children.erase(name); }

private:
    std::map<std::string, FUnknown*> m_children;
};

} // namespace ExtensionTest
