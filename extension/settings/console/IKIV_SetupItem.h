#pragma once

#include "base/core/object/FUnknown.h"

namespace kiv_setup {

// What every console setting answers, whatever its values: the receiver group through which
// it announces its changes and its name, which is also its key and its XML element name.
class IKIV_SetupItem : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid { 0x5B0E3D71, 0x2C8A4F19, 0xA6D4E80B, 0x93F1C257 };

    virtual Quillmark::int32 getMessageGroup() = 0;
    virtual const Quillmark::char8* getName() = 0;

protected:
    ~IKIV_SetupItem() = default;
};

} // namespace kiv_setup
