#pragma once

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"

// What the user-assignable trees, banks and entries share: their messenger groups and
// change messages, and the reading of their attribute lists.

// A new receiver group of the module's messenger; 0 when there is no messenger.
Quillmark::int32 createUserAssignGroup();
// Removes ownedGroup (when not 0) and withdraws every message still queued for receiver.
void dropUserAssignObject(Quillmark::FUnknown* receiver, Quillmark::int32 ownedGroup);
// Posts message to every receiver of group, for the messenger's next dispatch round.
void postUserAssignChange(Quillmark::int32 group, Quillmark::OPtr<Quillmark::FMessage> message);

// The value of the first attribute named name in a parser's list of name and value
// pairs, or null.
const Quillmark::char8* findUserAssignAttribute(const Quillmark::char8** attributes, const Quillmark::char8* name);
// The first signed decimal number in the attribute's text; 0 when the attribute is
// missing or holds none.
Quillmark::int64 readUserAssignNumber(const Quillmark::char8** attributes, const Quillmark::char8* name);
