#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

// The host's directory of services, asked for from the host context: every other host
// service is reached through it.
class IHostServiceDirectory : public FUnknown {
public:
    static constexpr FUID iid { 0xEEC89683, 0x80DB4336, 0x9177273E, 0x138A763B };

    // kResultOk and a new reference of the service iid in *obj when the host offers it;
    // otherwise null in *obj and kNoInterface.
    virtual tresult lookupService(const FUID& iid, void** obj) = 0;

protected:
    ~IHostServiceDirectory() = default;
};

// The host's service of interface Service, with one reference for the caller; null when
// directory is null or the host does not offer it.
template<class Service>
OPtr<Service> lookupHostService(IHostServiceDirectory* directory)
{
    void* found = nullptr;
    if (!directory || directory->lookupService(Service::iid, &found) != kResultOk)
        return nullptr;
    return OPtr<Service>(static_cast<Service*>(found), Adopt);
}

// The host's service of interface Service, with one reference for the caller: the one the
// context's service directory offers, else the one the context answers itself; null when
// hostContext is null or offers neither.
template<class Service>
OPtr<Service> queryHostService(FUnknown* hostContext)
{
    if (!hostContext)
        return nullptr;
    OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext));
    if (OPtr<Service> service = lookupHostService<Service>(directory.get()))
        return service;
    return adoptRef(queryInterfaceOf<Service>(hostContext));
}

} // namespace Quillmark
