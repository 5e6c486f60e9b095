#include "base/core/object/OneTimeProcedure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

std::vector<std::string> ran;

bool record(OneTimeProcedure& self)
{
    ran.push_back(self.name());
    return true;
}

bool fail(OneTimeProcedure& self)
{
    record(self);
    return false;
}

class OneTimeProcedureTest : public testing::Test {
protected:
    void SetUp() override { ran.clear(); }
    void TearDown() override { OneTimeProcedure::terminateAll(); }
};

TEST_F(OneTimeProcedureTest, RunsByOrderThenRegistration)
{
    OneTimeProcedure late(true, record, "late", 50);
    OneTimeProcedure first(true, record, "first", 0);
    OneTimeProcedure middle(true, record, "middle", 25);
    OneTimeProcedure second(true, record, "second", 0);

    EXPECT_TRUE(OneTimeProcedure::runInit(99));
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "second", "middle", "late" }));

    ran.clear();
    EXPECT_TRUE(OneTimeProcedure::runInit(99));
    EXPECT_TRUE(ran.empty());
}

TEST_F(OneTimeProcedureTest, RunsInStepsByMaxOrder)
{
    OneTimeProcedure late(true, record, "late", 50);
    OneTimeProcedure first(true, record, "first", 0);
    OneTimeProcedure middle(true, record, "middle", 25);
    OneTimeProcedure huge(true, record, "huge", 0x80000000u);

    EXPECT_TRUE(OneTimeProcedure::runInit(25));
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "middle" }));
    EXPECT_TRUE(OneTimeProcedure::runInit(0));
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(OneTimeProcedure::runInit(99));
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "middle", "late" }));
    EXPECT_TRUE(OneTimeProcedure::runInit(0xFFFFFFFFu));
    EXPECT_EQ(ran.back(), "huge");
}

TEST_F(OneTimeProcedureTest, FailureDropsTheRestButTermStillRuns)
{
    OneTimeProcedure first(true, record, "first", 0);
    OneTimeProcedure broken(true, fail, "broken", 25);
    OneTimeProcedure late(true, record, "late", 50);
    OneTimeProcedure cleanup(false, record, "cleanup", 0);

    EXPECT_FALSE(OneTimeProcedure::runInit(99));
    EXPECT_EQ(ran, (std::vector<std::string> { "first", "broken" }));

    ran.clear();
    EXPECT_TRUE(OneTimeProcedure::runInit(99));
    EXPECT_TRUE(ran.empty());

    EXPECT_TRUE(OneTimeProcedure::runTerm());
    EXPECT_EQ(ran, (std::vector<std::string> { "cleanup" }));
    ran.clear();
    EXPECT_TRUE(OneTimeProcedure::runTerm());
    EXPECT_TRUE(ran.empty());
}

TEST_F(OneTimeProcedureTest, TerminateAllRunsNothing)
{
    OneTimeProcedure init(true, record, "init", 0);
    OneTimeProcedure term(false, record, "term", 0);
    OneTimeProcedure::terminateAll();
    EXPECT_TRUE(OneTimeProcedure::runInit(99));
    EXPECT_TRUE(OneTimeProcedure::runTerm());
    EXPECT_TRUE(ran.empty());
}

} // namespace
