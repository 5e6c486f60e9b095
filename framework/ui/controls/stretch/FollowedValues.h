#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UValue;

// The horizontal and vertical values that a view follows: it holds a reference to each
// and is their dependent from construction to destruction. Either may be null.
class FollowedValues {
public:
    FollowedValues(CmObject& follower, UValue* x, UValue* y);
    // The same values, followed by another follower.
    FollowedValues(CmObject& follower, const FollowedValues& other);
    FollowedValues(const FollowedValues&) = delete;
    FollowedValues& operator=(const FollowedValues&) = delete;
    ~FollowedValues();

    UValue* x() const { return m_x.get(); }
    UValue* y() const { return m_y.get(); }
    bool holds(const CmObject* sender) const;
    // The normalized position of the value, inverted when asked.
    static float position(UValue& value, bool inverted);

private:
    CmObject& m_follower;
    IPtr<UValue> m_x;
    IPtr<UValue> m_y;
};

} // namespace Quillmark
