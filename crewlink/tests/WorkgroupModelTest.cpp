/*
 * Checks the workgroup model against fakes that record what they are told: how a member shortens
 * its network name and ends its session, how the list of heard units orders, bounds and indexes
 * its entries, and how the registered list takes over a loaded one. Each test builds its own
 * FakeWorkgroup or members, so no state passes between tests. Within a test the steps build on
 * each other, since later expectations count on the entries and calls left by earlier ones.
 */
#include "FakeWorkgroup.h"

#include <gtest/gtest.h>

TEST(WorkgroupMember, DefaultNetworkNamesAreShortened)
{
    // A name is shortened only when all its parts fit: Z001-Ulmero-VORDA-IO16D-1A2B3C drops the
    // prefix and shows its last six digits in pairs, as 1A:2B:3C. Five digits, an IO8D model or an
    // X001 prefix each leave the name as it came.
    const struct {
        const char* name;
        const char* nickname;
    } cases[] = {
        { "Z001-Ulmero-VORDA-IO16D-1A2B3C", "VORDA-IO16D (1A:2B:3C)" },
        { "Z001-Ulmero-VORDA-IO16A-00A0DE", "VORDA-IO16A (00:A0:DE)" },
        { "Z001-Ulmero-VORDA-IO8A8D-00A0DE", "VORDA-IO8A8D (00:A0:DE)" },
        { "Z014-Ulmero-Vamo64-D-0F0E0D", "Vamo64-D (0F:0E:0D)" },
        { "Z001-Ulmero-VORDA-IO16A-00A0D", "Z001-Ulmero-VORDA-IO16A-00A0D" },
        { "Z001-Ulmero-VORDA-IO8D-1A2B3C", "Z001-Ulmero-VORDA-IO8D-1A2B3C" },
        { "X001-Ulmero-VORDA-IO16D-1A2B3C", "X001-Ulmero-VORDA-IO16D-1A2B3C" },
        { "Studio A", "Studio A" },
    };
    for (const auto& c : cases) {
        WorkgroupMember member;
        EXPECT_TRUE(member.setNickname(QString::fromLatin1(c.name)));
        EXPECT_EQ(member.nickname(), QString::fromLatin1(c.nickname)) << c.name;
        // The full network name stays readable beside the shortened one.
        EXPECT_EQ(member.realnickname(), QString::fromLatin1(c.name));
    }
    WorkgroupMember member;
    member.setNickname(QStringLiteral("Studio A"));
    member.setDisplayNickname(QStringLiteral("changed"));
    // Setting the network name it already has reports no change and must not recompute the
    // displayed name, or the text set through setDisplayNickname would be lost.
    EXPECT_FALSE(member.setNickname(QStringLiteral("Studio A")));
    EXPECT_EQ(member.nickname(), QStringLiteral("changed"));
}

TEST(WorkgroupMember, CloseSessionOnlyForActiveSession)
{
    FakeWorkgroup doc;
    FakeSession session;
    WorkgroupMember member = makeMember(0x10, 48);
    member.workgroupID = 0xabcd0000;
    member.session = &session;
    member.sessionFlag = true;
    member.reconnectCount = 2;

    // With an inactive session the call does nothing: the member keeps its pointer and no
    // disconnect goes out.
    session.active = false;
    member.closeSession(true, &doc);
    EXPECT_EQ(member.session, &session);
    EXPECT_TRUE(session.disconnects.empty());

    session.active = true;
    // A copied member refers to the same session object, it does not get one of its own.
    const WorkgroupMember copy(member);
    EXPECT_EQ(copy.activeSession(), &session);
    member.closeSession(true, &doc);
    EXPECT_EQ(member.session, nullptr);
    EXPECT_FALSE(member.sessionFlag);
    EXPECT_EQ(member.reconnectCount, 0);
    // The disconnect carries the member's workgroupID, and the session object is handed to the
    // document for deletion exactly once.
    EXPECT_EQ(session.disconnects, (std::vector<quint64> { 0xabcd0000 }));
    EXPECT_EQ(doc.deleted, (std::vector<MemberSession*> { &session }));
}

TEST(EnumData, GroupsByModelInOrderOfFirstSight)
{
    FakeWorkgroup doc;
    ASSERT_TRUE(doc.enumerated.insertUnit(makeMember(1, 80)));
    ASSERT_TRUE(doc.enumerated.insertUnit(makeMember(2, 48)));
    ASSERT_TRUE(doc.enumerated.insertUnit(makeMember(3, 1)));
    ASSERT_TRUE(doc.enumerated.insertUnit(makeMember(4, 80)));
    ASSERT_TRUE(doc.enumerated.insertUnit(makeMember(5, 3)));
    WorkgroupMember again = makeMember(4, 80, "other");
    // An id already in the list is refused, even with another name, and the stored entry keeps its
    // old data.
    EXPECT_FALSE(doc.enumerated.insertUnit(again));
    std::vector<quint64> ids;
    for (const auto& member : doc.enumerated.members())
        ids.push_back(member.deviceID);
    // Unit 4 has model 80 like unit 1, so it goes right behind it, ahead of units 2 and 3 that
    // were heard earlier. Models follow the order in which they first appeared: 80, 48, 1, 3.
    EXPECT_EQ(ids, (std::vector<quint64> { 1, 4, 2, 3, 5 }));
    EXPECT_EQ(doc.enumerated.findMemberById(4)->realnickname(), QString());
    EXPECT_EQ(doc.enumerated.findMemberById(4)->kind, WorkgroupMember::KindFree);
}

// A flood of ids keeps the list at its bound: a new entry takes the place of the one
// heard longest ago that has no session, and every entry left is found by its id.
TEST(EnumData, TheListIsBoundedAndDropsTheEntryHeardLongestAgo)
{
    FakeWorkgroup doc;
    FakeSession session;
    const auto bound = static_cast<quint64>(EnumData::kMaxEntries);
    for (quint64 id = 1; id <= bound; ++id) {
        WorkgroupMember member = makeMember(id, 48);
        member.presenceCountdown = 30;
        ASSERT_TRUE(doc.enumerated.insertUnit(member));
    }
    // Unit 8 has the lowest countdown, 1, but holds a session, so the next insert has to drop unit
    // 7 with its 2. All others stand at 30, which leaves one possible choice.
    doc.enumerated.findMemberById(7)->presenceCountdown = 2;
    doc.enumerated.findMemberById(8)->presenceCountdown = 1;
    doc.enumerated.findMemberById(8)->session = &session;
    ASSERT_TRUE(doc.enumerated.insertUnit(makeMember(bound + 1, 48)));
    EXPECT_EQ(doc.enumerated.count(), EnumData::kMaxEntries);
    EXPECT_EQ(doc.enumerated.findMemberById(7), nullptr);
    EXPECT_NE(doc.enumerated.findMemberById(8), nullptr);
    EXPECT_NE(doc.enumerated.findMemberById(bound + 1), nullptr);

    // Even and odd ids alternate between two models, so new entries also land inside the list and
    // not just at its end. The last id, 16000, has to lie above the bound plus one for this loop
    // to run at all.
    for (quint64 id = bound + 2; id <= 16000; ++id)
        ASSERT_TRUE(doc.enumerated.insertUnit(makeMember(id, id % 2 == 0 ? 48 : 80)));
    EXPECT_EQ(doc.enumerated.count(), EnumData::kMaxEntries);
    EXPECT_NE(doc.enumerated.findMemberById(8), nullptr);
    EXPECT_NE(doc.enumerated.findMemberById(16000), nullptr);
    // Inserts and drops shift positions, so the lookup by id must still lead to the very object
    // the list holds.
    for (const auto& member : doc.enumerated.memberPointers())
        EXPECT_EQ(doc.enumerated.findMemberById(member->deviceID), member.get());
    // Removing one entry and clearing the list must both take the ids out of the lookup too.
    EXPECT_TRUE(doc.enumerated.removeMemberById(16000));
    EXPECT_EQ(doc.enumerated.findMemberById(16000), nullptr);
    doc.enumerated.clear();
    EXPECT_EQ(doc.enumerated.findMemberById(8), nullptr);
}

TEST(WorkgroupData, ReplaceAllTakesOwnershipAndUnknownModelsNeedASlot)
{
    FakeWorkgroup doc;
    doc.registered.appendCopy(makeMember(1, 48));
    MemberVector loaded;
    loaded.push_back(std::make_unique<WorkgroupMember>(makeMember(7, 16)));
    doc.registered.replaceAll(std::move(loaded));
    ASSERT_EQ(doc.registered.count(), 1);
    EXPECT_EQ(doc.registered.memberPointers()[0]->deviceID, 7u);
    doc.registered.replaceAll({});
    EXPECT_TRUE(doc.registered.isEmpty());

    // Model 200 is turned down with true and 0 but taken with false and 5. The refused call must
    // leave no entry behind, as the checks below read the first one.
    EXPECT_FALSE(doc.registered.addMember(makeMember(9, 200), true, 0));
    ASSERT_TRUE(doc.registered.addMember(makeMember(9, 200), false, 5));
    EXPECT_EQ(doc.registered.memberPointers()[0]->functionID, 0);
    EXPECT_EQ(doc.registered.memberPointers()[0]->kind, WorkgroupMember::KindRegistered);
}
