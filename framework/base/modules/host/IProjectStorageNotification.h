#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Told by a host project (IHostProjectStorage) after the host stored it.
class IProjectStorageNotification : public FUnknown {
public:
    static constexpr FUID iid { 0x0AF905B1, 0x4F724A19, 0x918EEF31, 0x8EE8903C };

    // The project is lent for the call.
    virtual void onProjectStored(FUnknown* project) = 0;

protected:
    ~IProjectStorageNotification() = default;
};

} // namespace Quillmark
