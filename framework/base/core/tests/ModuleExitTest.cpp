// The module-exit step can run only once in a process, so these tests have a program of
// their own. Each test depends on nothing the ones before it did.
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/object/Singletons.h"
#include "base/core/runtime/UpdateHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

std::vector<std::string> events;

class Named : public FObject {
public:
    explicit Named(std::string name)
        : m_name(std::move(name))
    {
    }
    ~Named() override { events.push_back("delete " + m_name); }

private:
    std::string m_name;
};

TEST(ModuleExitTest, TermProceduresRunOnlyAfterAnInitRun)
{
    events.clear();
    OneTimeProcedure term(
        false, [](OneTimeProcedure& self) {
            events.push_back(self.name());
            return true;
        },
        "term", 0);
    EXPECT_TRUE(OneTimeProcedure::runTerm());
    EXPECT_TRUE(OneTimeProcedure::runInit(99));
    EXPECT_TRUE(OneTimeProcedure::runTerm());
    EXPECT_TRUE(events.empty());
}

TEST(ModuleExitTest, ReleasesSingletonsInRegistrationOrderOnce)
{
    events.clear();
    ASSERT_NE(ClassFactory::instance(true), nullptr);
    ASSERT_NE(UpdateHandler::instance(true), nullptr);
    static FObject* first = new Named("first");
    static FObject* empty = nullptr;
    static FObject* second = new Named("second");
    Singletons::registerInstance(first);
    Singletons::registerInstance(empty);
    Singletons::registerInstance(second);
    // The second object has another holder, so the release does not delete it.
    FObject* secondHolder = second;
    secondHolder->addRef();

    EXPECT_FALSE(Singletons::isTerminated());
    Singletons::terminate();
    EXPECT_TRUE(Singletons::isTerminated());
    EXPECT_EQ(events, (std::vector<std::string> { "delete first" }));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(secondHolder->release(), 0u);

    // After termination nothing is made, and a registration leaves the object with its
    // creator.
    EXPECT_EQ(ClassFactory::instance(true), nullptr);
    EXPECT_EQ(UpdateHandler::instance(true), nullptr);
    EXPECT_EQ(getUpdateHandler(), nullptr);
    FObject* late = new Named("late");
    Singletons::registerInstance(late);
    Singletons::terminate();
    EXPECT_EQ(late->release(), 0u);
    EXPECT_EQ(events,
        (std::vector<std::string> { "delete first", "delete second", "delete late" }));
}

} // namespace
