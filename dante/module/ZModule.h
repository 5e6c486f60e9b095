#pragma once

#include "base/modules/headamp/IModule.h"

#include <cstddef>

// The modules of this module's process that other modules reach through a module accessor:
// a module registers itself as it is made, with the next instance number (never reused),
// and leaves the registry as it goes. Main thread only.
namespace Extension {

class ZModule : public IModule {
public:
    explicit ZModule(Quillmark::int32 typeId);
    ~ZModule() override;
    ZModule(const ZModule&) = delete;
    ZModule& operator=(const ZModule&) = delete;

    Quillmark::int32 getTypeId() override { return m_typeId; }
    Quillmark::int32 getInstanceNumber() override { return m_instance; }
    // The base has no handlers.
    bool getHandler(void** out, Quillmark::int32 kind) override;

    // The index-th registered module, null when there is none.
    static IModule* registered(std::size_t index);

private:
    Quillmark::int32 m_typeId;
    Quillmark::int32 m_instance;
};

} // namespace Extension
