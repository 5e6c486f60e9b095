#pragma once

#include <QtGlobal>

// What the two member tables ask of the main window that holds them: the main window
// implements it, so that the tables stand below the window and its commands.
class MemberTableHost {
public:
    // True when scope is the selected network interface, or becomes it after asking.
    virtual bool confirmInterface(quint32 scope) = 0;
    virtual void replaceFromDrop(quint64 newUnitId, quint64 oldMemberId) = 0;
    virtual void replaceFromCombo(quint64 newUnitId, quint64 oldMemberId) = 0;
    virtual void showCompletenessHint() = 0;
    virtual void updateTrayState() = 0;
    virtual void addMemberUI() = 0;
    virtual void removeMemberUI() = 0;

protected:
    ~MemberTableHost() = default;
};
