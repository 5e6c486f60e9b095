#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValueFormatter;

// A value that takes a formatter.
class IValueFormatterHost : public FUnknown {
public:
    static constexpr FUID iid { 0x12DEC1ED, 0x2E634D77, 0x976DD55B, 0x472A38FF };

    // References the new formatter, releases the old one and reports a change.
    virtual void setFormatter(IValueFormatter* formatter) = 0;
    // No reference added.
    virtual IValueFormatter* getFormatter() = 0;

protected:
    ~IValueFormatterHost() = default;
};

} // namespace Quillmark
