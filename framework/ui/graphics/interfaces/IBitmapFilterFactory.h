#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IBitmapFilter;

// Makes a filter of a registered name; context is the graphics factory that the filter
// makes its output with. The filter carries one reference for the caller.
using FilterCreator = IBitmapFilter* (*)(const char8* name, FUnknown* context);

// Creates bitmap filters by name. Names compare in full, with case.
class IBitmapFilterFactory : public FUnknown {
public:
    static constexpr FUID iid { 0xEC8E9B13, 0x45FD4C56, 0x87B47076, 0xD82F0F05 };

    // A new filter with one reference for the caller; null for a name not registered.
    [[nodiscard]] virtual IBitmapFilter* createFilter(const char8* name) = 0;
    virtual int32 countFilters() = 0;
    // In registration order; the empty text for an index out of range.
    virtual const char8* getFilterName(int32 index) = 0;
    // kResultFalse, changing nothing, when the name is registered already.
    virtual tresult registerFilter(FilterCreator creator, const char8* name) = 0;
    // kResultFalse when the name is not registered.
    virtual tresult unregisterFilter(const char8* name) = 0;

protected:
    ~IBitmapFilterFactory() = default;
};

} // namespace Quillmark::Graphics
