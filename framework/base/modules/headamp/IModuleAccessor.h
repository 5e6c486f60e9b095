#pragma once

#include "base/core/object/FUnknown.h"
#include "base/modules/headamp/IModule.h"

namespace Extension {

// The type id of the Dante module's server.
inline constexpr Quillmark::int32 kModuleTypeDanteServer = 2050;

// The interface id of the accessor of each module type; only kModuleTypeDanteServer has one.
template<Quillmark::int32 TypeId>
struct ModuleAccessorIid;

template<>
struct ModuleAccessorIid<kModuleTypeDanteServer> {
    static constexpr Quillmark::FUID value { 0x65898FDF, 0x58DA364F, 0x0FF76F51, 0xCB138B92 };
};

// The object through which another module reaches the registered modules of one type.
template<Quillmark::int32 TypeId>
class IModuleAccessor : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid = ModuleAccessorIid<TypeId>::value;

    // The index-th registered module, or null when index (taken unsigned) is not below
    // their number. No reference is added.
    virtual IModule* getModule(Quillmark::int32 index) = 0;

protected:
    ~IModuleAccessor() = default;
};

// The handler kinds of the Dante module's server: both give its Dante::IHandler2.
inline constexpr Quillmark::int32 kHandlerDante = 0;
inline constexpr Quillmark::int32 kHandlerDante2 = 1;

// The class of the Dante module's accessor, found through the host's object registry by
// its attribute "UID", the class id printed as 32 hexadecimal digits.
inline constexpr Quillmark::FUID kDanteModuleAccessorClass { 0x876B872C, 0x0B9839BF, 0x0CB7914F, 0xAB134B82 };
inline constexpr const char* kDanteModuleAccessorName = "ModuleAccessor_Extension::eMODULE_DANTESERVER_ZKI2";

} // namespace Extension
