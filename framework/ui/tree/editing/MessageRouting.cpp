#include "ui/tree/editing/MessageRouting.h"

#include "base/objects/containers/CmContainer.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

namespace {

bool isFinalAnswer(int32 answer)
{
    return answer == 1 || answer == -1;
}

}

int32 routeToMembers(FMessage& message, CmObject* first, const CmContainer& members)
{
    int32 result = 0;
    if (first) {
        result = first->handleMessage(message);
        if (isFinalAnswer(result))
            return result;
    }
    for (auto it = members.newIterator(); !it->done(); it->next()) {
        CmObject* member = it->current();
        if (member == first)
            continue;
        if (result == kHandledLetOthersSee) {
            member->handleMessage(message);
            continue;
        }
        result = member->handleMessage(message);
        if (isFinalAnswer(result))
            return result;
    }
    return result;
}

} // namespace Quillmark
