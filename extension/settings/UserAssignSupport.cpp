#include "extension/settings/UserAssignSupport.h"

#include "base/core/string/ConstString.h"
#include "base/runtime/messages/FMessenger.h"

#include <cstring>

using namespace Quillmark;

int32 createUserAssignGroup()
{
    FMessenger* messenger = FMessenger::instance();
    return messenger ? messenger->createGroup() : 0;
}

void dropUserAssignObject(FUnknown* receiver, int32 ownedGroup)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    if (ownedGroup != 0)
        messenger->removeGroup(ownedGroup);
    messenger->cancelMessages(receiver);
}

void postUserAssignChange(int32 group, OPtr<FMessage> message)
{
    FMessenger* messenger = FMessenger::instance();
    if (messenger)
        messenger->postToGroup(group, message.take());
}

const char8* findUserAssignAttribute(const char8** attributes, const char8* name)
{
    for (int32 i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
        if (std::strcmp(attributes[i], name) == 0)
            return attributes[i + 1];
    }
    return nullptr;
}

int64 readUserAssignNumber(const char8** attributes, const char8* name)
{
    int64 value = 0;
    const char8* text = findUserAssignAttribute(attributes, name);
    if (!text || !scanInt64Text8(text, value, true))
        return 0;
    return value;
}
