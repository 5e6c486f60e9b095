#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's controller instances by category and name.
class IHostControllerInstances : public FUnknown {
public:
    static constexpr FUID iid { 0x2A7F5C88, 0x0D1E4B39, 0x96C4E7A1, 0x58B2F30D };

    // The instance, or null; the host keeps it alive, the caller gets no reference.
    virtual FUnknown* getInstance(const char8* category, const char8* name) = 0;

protected:
    ~IHostControllerInstances() = default;
};

} // namespace Quillmark
