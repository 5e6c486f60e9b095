#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UPoint;
class UWindow;

// Where a dialog stood when it last closed, kept as a point under a key of a section of the
// global defaults, so that the next one of its kind opens there. The section and key are
// the dialog's constants and outlive this. Main thread only.
class DialogLocation {
public:
    constexpr DialogLocation(const char8* section, const char8* key)
        : m_section(section)
        , m_key(key)
    {
    }

    // The point stored, or null when none is.
    UPoint* stored() const;
    // Stores the window's position; a dialog calls it as it closes.
    void store(const UWindow& window) const;

private:
    const char8* m_section;
    const char8* m_key;
};

} // namespace Quillmark
