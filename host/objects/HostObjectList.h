/*
 * Wraps one root object as a list that modules can query, fixed at construction and held until the
 * list goes.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostObjectList.h"

namespace hostsim {

// One list of a project's objects: the object at its root.
class HostObjectList final : public Quillmark::FObject, public Quillmark::IHostObjectList {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit HostObjectList(Quillmark::FUnknown* root)
        : m_root(root)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    // Lends the pointer without adding a reference, so a caller that outlives the list needs one
    // of its own.
    Quillmark::FUnknown* getRoot() override { return m_root.get(); }

private:
    Quillmark::IPtr<Quillmark::FUnknown> m_root;
};

} // namespace hostsim
