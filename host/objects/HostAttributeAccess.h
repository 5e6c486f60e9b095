#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostAttributeAccess.h"

namespace hostsim {

// The integers of a module's stored state in a container the host hands over: a host
// object, whose attributes they become.
class HostAttributeAccess final : public Quillmark::FObject, public Quillmark::IHostAttributeAccess {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // kInvalidArgument for a null key or a container that is not the host's.
    Quillmark::tresult setIntAttribute(Quillmark::FUnknown* container, const Quillmark::char8* key,
        Quillmark::int32 value) override;
    bool getIntAttribute(Quillmark::FUnknown* container, const Quillmark::char8* key, Quillmark::int32* value) override;
};

} // namespace hostsim
