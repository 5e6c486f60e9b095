// Registering, replacing, exchanging and removing members, without sessions.
#include "document/CrewlinkDoc.h"

#include "crewlink/net/tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr quint64 FaderA = 0x0a0000000001'0030;
constexpr quint64 FaderB = 0x0a0000000002'0030;
constexpr quint64 FaderC = 0x0a0000000003'0030;
constexpr quint64 OtherProgram = 0x0c0000000001'0000;

class DocumentRegistrationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { crewlink::test::ensureApplication(); }

    WorkgroupMember& seeUnit(quint64 id, quint64 workgroup = 0)
    {
        std::lock_guard locker(doc.lock());
        WorkgroupMember member;
        member.deviceID = id;
        member.modelID = quint16(id & 0xffff);
        member.categoryID = 1;
        member.workgroupID = workgroup;
        member.kind = workgroup == 0 ? WorkgroupMember::KindFree : WorkgroupMember::KindOwnedElsewhere;
        member.scopeId = quint32(doc.selectedScope());
        member.setNickname(QStringLiteral("unit %1").arg(id, 0, 16));
        doc.enumeratedMembers().insertUnit(member);
        return *doc.enumeratedMembers().findMemberById(id);
    }

    WorkgroupMember registered(quint64 id) { return doc.findAnyMember(id, false); }

    CrewlinkDoc doc { nullptr };
};

TEST_F(DocumentRegistrationTest, RegisteringTakesOverAndPreparesIndicators)
{
    seeUnit(FaderA, OtherProgram);
    WorkgroupMember& isolated = seeUnit(FaderB);
    isolated.isolateMode = 1;
    isolated.isolateModeDAW = 2;
    isolated.mainMode = 1;
    EXPECT_FALSE(doc.registerMember(FaderC, true, 0));
    ASSERT_TRUE(doc.registerMember(FaderA, false, 64));
    ASSERT_TRUE(doc.registerMember(FaderB, false, 65));

    EXPECT_EQ(registered(FaderA).workgroupID, doc.ownId());
    EXPECT_EQ(registered(FaderA).kind, WorkgroupMember::KindRegistered);
    EXPECT_EQ(registered(FaderA).indicators, (std::array<qint32, 5> { 2, 0, 2, 0, 0 }));
    EXPECT_EQ(registered(FaderB).indicators, (std::array<qint32, 5> { 0, 2, 0, 0, 2 }));
    EXPECT_EQ(registered(FaderB).sentIndicators, (std::array<qint32, 5> { 3, 3, 3, 3, 3 }));
    bool found = true;
    doc.findAnyMember(FaderA, true, &found);
    EXPECT_FALSE(found);
}

TEST_F(DocumentRegistrationTest, ReplacingKeepsTheSlotAndExchangingKeepsFunctions)
{
    seeUnit(FaderA);
    seeUnit(FaderB);
    ASSERT_TRUE(doc.registerMember(FaderA, false, 64));
    ASSERT_TRUE(doc.registerMember(FaderB, false, 65));
    seeUnit(FaderC);
    EXPECT_FALSE(doc.replaceRegisteredMember(FaderC, 0x1234));
    ASSERT_TRUE(doc.replaceRegisteredMember(FaderC, FaderB));
    EXPECT_EQ(registered(FaderC).functionID, 65);
    EXPECT_FALSE(registered(FaderB).valid);

    ASSERT_TRUE(doc.swapMembers(FaderA, FaderC));
    EXPECT_EQ(registered(FaderA).functionID, 65);
    EXPECT_EQ(registered(FaderC).functionID, 64);
    EXPECT_TRUE(registered(FaderA).remoteRequest);
}

TEST_F(DocumentRegistrationTest, RemovedAndOfferedUnitsAreNotOfferedAgain)
{
    seeUnit(FaderA);
    ASSERT_TRUE(doc.registerMember(FaderA, true, 0));
    doc.setCommonDaw(2);
    EXPECT_TRUE(doc.unregisterMember(FaderA));
    EXPECT_EQ(doc.commonDaw(), 0);
    EXPECT_TRUE(doc.unregisterMember(FaderA));

    seeUnit(FaderA);
    WorkgroupMember offered = seeUnit(FaderB);
    doc.applyAutoRegister({ offered }, false);
    EXPECT_FALSE(registered(FaderB).valid);
    std::vector<WorkgroupMember> candidates;
    doc.autoRegisterCandidates(candidates);
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(doc.removedIds(), (std::vector<quint64> { FaderA, FaderB }));

    seeUnit(FaderC);
    doc.applyAutoRegister({ *doc.enumeratedMembers().findMemberById(FaderC) }, true);
    EXPECT_TRUE(registered(FaderC).valid);
}

TEST_F(DocumentRegistrationTest, KvmTextEscapes)
{
    EXPECT_EQ(CrewlinkDoc::unescapeKvmText(QStringLiteral("abc\\r\\n")), QByteArray("abc\r\n"));
    EXPECT_EQ(CrewlinkDoc::unescapeKvmText(QStringLiteral("a\\\\b\\x\\")), QByteArray("a\\b\\x\\"));
    EXPECT_TRUE(CrewlinkDoc::unescapeKvmText(QString()).isEmpty());
}

}
