/*
 * Checks the object that keeps three monitor numbers, through a host double whose attribute store
 * the tests fill and read. The fixture initializes the object before each test and terminates it
 * after. loadState and saveState move the numbers between the object and attributes attached to a
 * container, one key per monitor index. The last test builds its own host, because there
 * initialize has to fail.
 */
#include "extension/module/ExtensionSetup.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/IHostProject.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace ExtensionTest;

namespace {

class ExtensionSetupTest : public testing::Test {
protected:
    void SetUp() override
    {
        host.attributeAccess();
        ASSERT_EQ(setup->initialize(host.context()), kResultOk);
    }
    FUnknown* container() { return m_container.get(); }
    void TearDown() override { setup->terminate(); }

    // Members are destroyed in reverse order, so the setup object is released before the container
    // and the host it was initialized with.
    TestHost host;
    // Any object stands for the container of the state.
    OPtr<FObject> m_container = adoptRef(new FObject);
    OPtr<ExtensionSetup> setup = adoptRef(new ExtensionSetup);
};

TEST_F(ExtensionSetupTest, AFreshObjectNumbersTheMonitorsOneToThree)
{
    // Indexes 0 to 2 give index + 1; 0 is the answer for an index out of range. The lowest int32
    // is included with -1, so the lower bound is tested at its extreme too.
    const struct {
        int32 index;
        int32 number;
    } cases[] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 }, { -1, 0 }, { int32(0x80000000), 0 } };
    for (const auto& test : cases)
        EXPECT_EQ(setup->getMonitor(test.index), test.number) << test.index;
}

TEST_F(ExtensionSetupTest, SetsOnlyTheThreeUnits)
{
    // Writes to 5 and -1 are dropped without touching a neighbour. The 4 is stored although the
    // fresh numbers end at 3.
    setup->setMonitor(5, 7);
    setup->setMonitor(-1, 7);
    setup->setMonitor(1, 4);
    EXPECT_EQ(setup->getMonitor(0), 1);
    EXPECT_EQ(setup->getMonitor(1), 4);
    EXPECT_EQ(setup->getMonitor(2), 3);
}

TEST_F(ExtensionSetupTest, ReadsTheKeysTheContainerHoldsAndKeepsTheOthers)
{
    // With a key for index 1 alone, 0 and 2 must keep 1 and 3 and not drop to zero.
    host.attributeAccess().setIntAttribute(container(), "FD Monitor1", 4);
    setup->loadState(container());
    EXPECT_EQ(setup->getMonitor(0), 1);
    EXPECT_EQ(setup->getMonitor(1), 4);
    EXPECT_EQ(setup->getMonitor(2), 3);
}

TEST_F(ExtensionSetupTest, SavedNumbersComeBackIntoAnotherObject)
{
    setup->setMonitor(0, 3);
    setup->setMonitor(2, 1);
    setup->saveState(container());
    // All three numbers are written, including the untouched one at index 1.
    EXPECT_EQ(host.attributeAccess().attributes.size(), 3u);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((host.attributeAccess().attributes[{ container(), "FD Monitor0" }]), 3);
    EXPECT_EQ((host.attributeAccess().attributes[{ container(), "FD Monitor2" }]), 1);

    OPtr<ExtensionSetup> restored = adoptRef(new ExtensionSetup);
    ASSERT_EQ(restored->initialize(host.context()), kResultOk);
    restored->loadState(container());
    EXPECT_EQ(restored->getMonitor(0), 3);
    EXPECT_EQ(restored->getMonitor(1), 2);
    EXPECT_EQ(restored->getMonitor(2), 1);
}

// Without the host's attribute access, or after terminate, the numbers stay as they are.
TEST_F(ExtensionSetupTest, WithoutTheHostsAttributesNothingIsReadOrWritten)
{
    // The stored 9 would show up as monitor 0 if a load got through; a save that got through would
    // raise the count from 1 to 3.
    host.attributeAccess().setIntAttribute(container(), "FD Monitor0", 9);
    host.withhold(IHostAttributeAccess::iid);
    setup->loadState(container());
    setup->saveState(container());
    EXPECT_EQ(setup->getMonitor(0), 1);
    EXPECT_EQ(host.attributeAccess().attributes.size(), 1u);

    host.stopWithholding();
    // The attributes can be reached again, so it is terminate that now keeps the 9 out. TearDown
    // calls terminate a second time.
    setup->terminate();
    setup->loadState(container());
    EXPECT_EQ(setup->getMonitor(0), 1);
}

TEST_F(ExtensionSetupTest, AnswersItsThreeFacesAndNothingElse)
{
    FUnknown* face = static_cast<IPluginBase*>(setup.get());
    for (const FUID& iid : { FUnknown::iid, IPluginBase::iid, IPlugDevice::iid, IExtensionSetup::iid }) {
        void* obj = nullptr;
        ASSERT_EQ(face->queryInterface(iid, &obj), kResultOk);
        // Gives back the reference that the successful query added.
        static_cast<FUnknown*>(obj)->release();
    }
    // Starts non-null, so the check below proves that a refused query clears the pointer.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(face->queryInterface(IHostProject::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);

    IPlugDevice* device = setup.get();
    EXPECT_STREQ(device->getName(), "");
    EXPECT_EQ(device->open(), kResultFalse);
    EXPECT_EQ(device->getWindow(), nullptr);
    EXPECT_TRUE(device->isEnabled());
}

TEST(ExtensionSetup, RefusesAHostWithoutServiceDirectory)
{
    TestHost host;
    host.setOffersDirectory(false);
    OPtr<ExtensionSetup> setup = adoptRef(new ExtensionSetup);
    EXPECT_EQ(setup->initialize(host.context()), kResultFalse);
}

} // namespace
