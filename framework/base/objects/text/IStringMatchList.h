#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IObjectDescription;
struct StringMatchResult;

// The descriptions that matched a pattern, each with its result. It holds a reference to
// every description it reports, so the searched list may go first.
class IStringMatchList : public FUnknown {
public:
    static constexpr FUID iid { 0x897D53D5, 0xDB8B4232, 0xA2D72FE3, 0xF83ED9B0 };

    virtual int32 getCount() = 0;
    // No reference added; null out of range.
    virtual IObjectDescription* getDescription(int32 index) = 0;
    // Valid while the list lives; null out of range.
    virtual const StringMatchResult* getResult(int32 index) = 0;
};

} // namespace Quillmark
