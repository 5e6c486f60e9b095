#pragma once

class EnumData;
class MemberSession;
class WorkgroupData;
class WorkgroupMember;

// The document as the models and member lists see it: the two lists the placement rules
// read, and the session work that a renumbering or a closed session hands back to it.
// Every call is made with the document lock held.
class WorkgroupContext {
public:
    virtual ~WorkgroupContext() = default;

    virtual WorkgroupData& registeredMembers() = 0;
    virtual EnumData& enumeratedMembers() = 0;

    // Deletes the session later on the main thread.
    virtual void postDeleteSession(MemberSession* session) = 0;
    // A registered I/O unit is about to change its slot: its remote-control link closes
    // under the old function id and its session is dropped.
    virtual void releaseRenumberedMember(WorkgroupMember& member) = 0;
    // The DAW A host learns that the I/O slots changed.
    virtual void notifyFunctionChange() = 0;
};
