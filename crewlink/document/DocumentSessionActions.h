#pragma once

#include "document/SessionActions.h"

class CrewlinkDoc;

// The session work of the presence handling, carried out by the document with real
// sessions. The program installs it; tests of the presence handling install a recorder.
class DocumentSessionActions final : public SessionActions {
public:
    explicit DocumentSessionActions(CrewlinkDoc& document)
        : m_document(document)
    {
    }

    void connectMember(quint64 id, WorkgroupMember* member) override;
    void openInterception(quint64 id, WorkgroupMember* member) override;
    void dropSession(quint64 id, WorkgroupMember* member, bool resetRetries) override;
    void postDeleteSession(MemberSession* session) override;
    void deleteSession(MemberSession* session) override;
    void releaseRenumberedMember(WorkgroupMember& member) override;
    void notifyFunctionChange() override;
    bool isFirmwareUpdateRunning() const override;
    void openDawLinks(quint64 dawHostId) override;
    void sendIndicators(WorkgroupMember& member) override;
    void unregisterAll() override;
    void refreshIndicators(quint64 id) override;

private:
    CrewlinkDoc& m_document;
};
