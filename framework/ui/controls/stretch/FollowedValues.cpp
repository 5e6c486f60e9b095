#include "ui/controls/stretch/FollowedValues.h"

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

FollowedValues::FollowedValues(CmObject& follower, UValue* x, UValue* y)
    : m_follower(follower)
    , m_x(x)
    , m_y(y)
{
    for (UValue* value : { x, y }) {
        if (value)
            value->addDependent(&m_follower);
    }
}

FollowedValues::FollowedValues(CmObject& follower, const FollowedValues& other)
    : FollowedValues(follower, other.x(), other.y())
{
}

FollowedValues::~FollowedValues()
{
    for (UValue* value : { x(), y() }) {
        if (value)
            value->removeDependent(&m_follower);
    }
}

bool FollowedValues::holds(const CmObject* sender) const
{
    return sender && (sender == x() || sender == y());
}

float FollowedValues::position(UValue& value, bool inverted)
{
    float normalized = value.getNormalized();
    return inverted ? 1.0f - normalized : normalized;
}

} // namespace Quillmark
