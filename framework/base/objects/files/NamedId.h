#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// A number with a name of its own: the name is copied, cut to kMaxNameLength units.
class NamedId {
public:
    static constexpr int32 kMaxNameLength = 254;

    // A null name is empty.
    NamedId(int32 id, const char16* name);
    virtual ~NamedId() = default;

    int32 getId() const { return m_id; }
    // Zero-terminated.
    const char16* getName() const { return m_name; }

private:
    int32 m_id;
    char16 m_name[kMaxNameLength + 1] = {};
};

} // namespace Quillmark
