#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A module object that the host keeps with its own state and may show.
class IPlugDevice : public FUnknown {
public:
    static constexpr FUID iid { 0x6548D671, 0x997A4EA5, 0x9B336A6F, 0xB3E93B50 };

    virtual const char8* getName() = 0;
    virtual void reset() = 0;
    // Reads and writes the object's values in a container of the host's stored state.
    virtual void loadState(FUnknown* container) = 0;
    virtual void saveState(FUnknown* container) = 0;
    virtual tresult open() = 0;
    virtual tresult close() = 0;
    virtual tresult edit() = 0;
    // The object's window, or null.
    virtual void* getWindow() = 0;
    virtual bool isEnabled() = 0;
    virtual bool isVisible() = 0;

protected:
    ~IPlugDevice() = default;
};

} // namespace Quillmark
