#pragma once

#include <QtGlobal>

class MemberSession;
class WorkgroupMember;

// The session and link work that the document's presence handling decides on and hands
// on: opening, dropping and deleting members' sessions, the DAW links of console units
// and their indicators. The session layer implements it and installs it in the
// document. Every call is made with the document lock held, except where noted.
class SessionActions {
public:
    virtual ~SessionActions() = default;

    // A management session to the member, at most three attempts.
    virtual void connectMember(quint64 id, WorkgroupMember* member) = 0;
    // An interception session to a registered member that another program holds.
    virtual void openInterception(quint64 id, WorkgroupMember* member) = 0;
    // Sends the disconnect request, forgets the member's session and deletes it later.
    virtual void dropSession(quint64 id, WorkgroupMember* member, bool resetRetries) = 0;
    // Deletes the session later on the main thread.
    virtual void postDeleteSession(MemberSession* session) = 0;
    // Deletes the session now; only while the document is destroyed.
    virtual void deleteSession(MemberSession* session) = 0;
    // A registered I/O unit changes its slot: its remote-control link closes under the
    // old function id and its session is dropped.
    virtual void releaseRenumberedMember(WorkgroupMember& member) = 0;
    // The DAW A host learns that the I/O slots changed.
    virtual void notifyFunctionChange() = 0;
    // Some member's session is uploading firmware; never waits for the document lock.
    virtual bool isFirmwareUpdateRunning() const = 0;
    // Opens the remote-control and then the monitor links the DAW host should have.
    virtual void openDawLinks(quint64 dawHostId) = 0;
    // Sends the member's indicator values that changed.
    virtual void sendIndicators(WorkgroupMember& member) = 0;
    // Unregisters every registered member: closes its session and links and frees it.
    // Called without the document lock.
    virtual void unregisterAll() = 0;
    // Recomputes the indicators of every registered device and sends the changes, then
    // updates the DAW and main-mode indicators of the member with this id.
    virtual void refreshIndicators(quint64 id) = 0;
};
