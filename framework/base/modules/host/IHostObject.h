#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A host object's values by numeric tag (the transport answers its pre-roll and post-roll
// amounts under kPreRollTag and kPostRollTag).
class IHostObject : public FUnknown {
public:
    static constexpr FUID iid { 0xAA9BD1AE, 0x0EF94229, 0xB79F96F0, 0xA9BB031D };

    // The transport's tags.
    static constexpr int32 kPreRollTag = 4032;
    static constexpr int32 kPostRollTag = 4033;

    // The object's value under tag, or null; the object keeps it alive, the caller gets no
    // reference.
    virtual FUnknown* getTaggedValue(int32 tag) = 0;

protected:
    ~IHostObject() = default;
};

} // namespace Quillmark
