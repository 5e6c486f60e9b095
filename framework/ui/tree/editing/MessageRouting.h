#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmContainer;
class CmObject;
class FMessage;

// The answer of a member that handled a message and lets the remaining members see it.
inline constexpr int32 kHandledLetOthersSee = 2;

// Hands message to first (when given), then to each other member in order; an answer 1 or
// -1 is returned at once, and after an answer 2 the remaining members see the message with
// their answers ignored. 0 when nobody answers.
int32 routeToMembers(FMessage& message, CmObject* first, const CmContainer& members);

} // namespace Quillmark
