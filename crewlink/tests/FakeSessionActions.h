/*
 * Stands in for the session work behind SessionActions. Calls are appended to one list as a word
 * and an id, in the order they come, and a test reads that list itself or through count(). Nothing
 * is connected, posted or deleted; only dropSession touches a member, so code that runs after it
 * finds the session gone.
 */
#pragma once

#include "document/SessionActions.h"
#include "model/WorkgroupMember.h"

#include <string>
#include <vector>

// Records the session work the document hands on.
class FakeSessionActions final : public SessionActions {
public:
    void connectMember(quint64 id, WorkgroupMember*) override { log("connect", id); }
    void openInterception(quint64 id, WorkgroupMember*) override { log("intercept", id); }
    // The member must not be null: its two session fields are cleared through the pointer once the
    // call is logged.
    void dropSession(quint64 id, WorkgroupMember* member, bool reset) override
    {
        log(reset ? "drop-reset" : "drop", id);
        member->session = nullptr;
        member->sessionFlag = false;
    }
    // The session itself is not recorded: count("post-delete", 0) tells how many were posted, not
    // which.
    void postDeleteSession(MemberSession*) override { log("post-delete", 0); }
    void deleteSession(MemberSession*) override { log("delete", 0); }
    void releaseRenumberedMember(WorkgroupMember& member) override { log("release", member.deviceID); }
    void notifyFunctionChange() override { log("function-change", 0); }
    bool isFirmwareUpdateRunning() const override { return firmwareRunning; }
    void openDawLinks(quint64 id) override { log("daw-links", id); }
    void sendIndicators(WorkgroupMember& member) override { log("indicators", member.deviceID); }
    void refreshIndicators(quint64) override { }
    void unregisterAll() override { log("unregister-all", 0); }

    size_t count(const std::string& what, quint64 id) const
    {
        size_t n = 0;
        for (const auto& call : calls)
            n += call.first == what && call.second == id ? 1 : 0;
        return n;
    }

    bool firmwareRunning = false;
    std::vector<std::pair<std::string, quint64>> calls;

private:
    void log(const char* what, quint64 id) { calls.emplace_back(what, id); }
};
