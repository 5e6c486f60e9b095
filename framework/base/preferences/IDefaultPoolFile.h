#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A preferences pool kept in a settings file of its own. The class id that makes such a
// pool is this interface's id.
class IDefaultPoolFile : public FUnknown {
public:
    static constexpr FUID iid { 0x29B1D8E3, 0x917342F5, 0xB2D5ED9B, 0x77AB84DF };

    // Restores the pool from the settings file of that name (without extension) whose
    // root element is rootName; false when it cannot be read.
    virtual bool load(const char16* fileName, const char8* rootName) = 0;
    // Writes the pool into that settings file.
    virtual bool save(const char16* fileName, const char8* rootName) = 0;

protected:
    ~IDefaultPoolFile() = default;
};

} // namespace Quillmark
