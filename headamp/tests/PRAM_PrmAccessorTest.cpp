// The parameter accessor over the parameter store, as other modules call it.
#include "headamp/PRAM_PrmAccessor.h"

#include "headamp/PRAM_DataManager.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using PRAM::PRAM_DataManager;
using PRAM::PRAM_PrmAccessor;

namespace {

// A new accessor as the class's create function makes it, held through its accessor view.
OPtr<PRAM_PrmAccessor> makeAccessor()
{
    // Two references exist after the query, one from creation and one for the view. Releasing
    // `made` leaves the view's, which adoptRef takes over without adding another, so the returned
    // accessor stands at a count of one.
    FUnknown* made = PRAM_PrmAccessor::createInstance(nullptr);
    void* accessor = nullptr;
    EXPECT_EQ(made->queryInterface(PRAM::IPRAM_PrmAccessor::iid, &accessor), kResultOk);
    made->release();
    // The query wrote the address of the interface part into a void pointer, so it has to be cast
    // back to that interface first. Casting straight to the class would skip the base offset and
    // could give a wrong address.
    return adoptRef(static_cast<PRAM_PrmAccessor*>(static_cast<PRAM::IPRAM_PrmAccessor3*>(accessor)));
}

TEST(PrmAccessor, AnswersItsViewsAndAddsAReferenceForEach)
{
    OPtr<PRAM_PrmAccessor> accessor = makeAccessor();
    struct Case {
        FUID iid;
        void* view;
    };
    // The three accessor ids share one address and the other two share the IPlugDevice part.
    // FUnknown is reachable through more than one base, so its cast has to name the path the query
    // uses.
    for (Case c : { Case { PRAM::IPRAM_PrmAccessor::iid, static_cast<PRAM::IPRAM_PrmAccessor3*>(accessor.get()) },
             Case { PRAM::IPRAM_PrmAccessor2::iid, static_cast<PRAM::IPRAM_PrmAccessor3*>(accessor.get()) },
             Case { PRAM::IPRAM_PrmAccessor3::iid, static_cast<PRAM::IPRAM_PrmAccessor3*>(accessor.get()) },
             Case { FUnknown::iid, static_cast<IPlugDevice*>(accessor.get()) },
             Case { IPlugDevice::iid, static_cast<IPlugDevice*>(accessor.get()) } }) {
        void* view = nullptr;
        ASSERT_EQ(accessor->queryInterface(c.iid, &view), kResultOk);
        EXPECT_EQ(view, c.view);
        // release() returns the count that is left: the query raised it from 1 to 2, this brings
        // it back to 1.
        EXPECT_EQ(accessor->release(), 1u) << "the query added one";
    }
    // It starts out non-null, so the null checked below must have been written by the refused
    // query.
    void* none = &none;
    EXPECT_EQ(accessor->queryInterface(IValue::iid, &none), kNoInterface);
    EXPECT_EQ(none, nullptr);

    IPlugDevice& device = *accessor;
    EXPECT_EQ(device.getName(), nullptr);
    EXPECT_EQ(device.open(), kResultFalse);
    EXPECT_EQ(device.close(), kResultFalse);
    EXPECT_EQ(device.edit(), kResultFalse);
    EXPECT_EQ(device.getWindow(), nullptr);
    EXPECT_TRUE(device.isEnabled());
    EXPECT_TRUE(device.isVisible());
}

TEST(PrmAccessor, AnAccessorTheManagerDidNotFillAnswersNothing)
{
    // setDataManager is not called here, so each call below runs without a store and has to answer
    // null, 0 or false.
    OPtr<PRAM_PrmAccessor> accessor = makeAccessor();
    EXPECT_EQ(accessor->getUnitCount(), 0);
    EXPECT_FALSE(accessor->isReady());
    EXPECT_EQ(accessor->getChangeSignal(), nullptr);
    EXPECT_EQ(accessor->getAssignmentSignal(), nullptr);
    EXPECT_EQ(accessor->getParamValue(1, 10300), nullptr);
    EXPECT_EQ(accessor->getBlockUnit(0), 0);
    // There is no result to check: the call only has to return when there is no store to write to.
    accessor->setBlockUnit(1, 8);
    EXPECT_FALSE(accessor->isVoaUnit(0));
    EXPECT_EQ(accessor->getVoaParamValue(0, PRAM::kVoaHighPassFrequency), nullptr);
    EXPECT_EQ(accessor->getQVMParamValue(0, PRAM::kQvmGain), nullptr);
    EXPECT_EQ(accessor->getVoaParamKind(nullptr), 0);
}

class FilledAccessor : public ::testing::Test {
protected:
    // Units 1 and 3 are added and 2 is left out, which gives the tests an absent unit lying
    // between two present ones.
    void SetUp() override
    {
        store.createSettingsValues();
        store.addUnit(1);
        store.addUnit(3);
        accessor->setDataManager(&store);
    }

    // The order of these members matters: the store is built from the host's context, and the
    // accessor, which is given the store's plain address, is destroyed before it.
    hostsim::Host host;
    PRAM_DataManager store { static_cast<IHostServiceDirectory*>(&host.context()), nullptr };
    OPtr<PRAM_PrmAccessor> accessor = makeAccessor();
};

TEST_F(FilledAccessor, HandsOutTheStoresValuesByUnitAndParameter)
{
    EXPECT_EQ(accessor->getUnitCount(), 2);
    // Addresses are compared, not contents: the accessor hands out the store's own value object,
    // so a change made through it is a change in the store.
    EXPECT_EQ(accessor->getParamValue(1, 10302), store.unitParams.lookup(1).value->lookup(10302).value.get());
    IValue* text = accessor->getParamValue(3, 10101);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text, store.unitParams.lookup(3).value->lookup(10101).value.get());
    // A stage box parameter is not found in a unit's table, even though unit 1 is present.
    EXPECT_EQ(accessor->getParamValue(1, PRAM::kVoaPhantomPower), nullptr);
    EXPECT_EQ(accessor->getParamValue(2, 10300), nullptr) << "absent unit";
    EXPECT_EQ(accessor->getParamValue(-1, 10300), nullptr);
    EXPECT_EQ(accessor->getParamValue(257, 10300), nullptr);
    EXPECT_EQ(accessor->getAssignmentSignal(), store.inputAssignmentSignal.get());

    OPtr<IHostBoolValue> made = lookupHostService<IHostBoolValue>(static_cast<IHostServiceDirectory*>(&host.context()));
    OPtr<IValue> signal = adoptRef(queryInterfaceOf<IValue>(made.get()));
    accessor->setChangeSignal(signal.get());
    accessor->setReady(true);
    EXPECT_TRUE(accessor->isReady());
    EXPECT_EQ(accessor->getChangeSignal(), signal.get());
    accessor->toggleChangeSignal();
    EXPECT_EQ(signal->getValue(), 1);
    accessor->toggleChangeSignal();
    EXPECT_EQ(signal->getValue(), 0);

    // Each list goes in holding a foreign value, so a count of 0 shows that the call removes it
    // and doesn't merely add nothing.
    TArray<IValue*> list;
    list.add(signal.get());
    accessor->enumVoaParams(&list);
    EXPECT_EQ(list.count(), 0) << "no stage boxes: nothing but them stays";
    list.add(signal.get());
    accessor->enumQVMParams(&list);
    EXPECT_EQ(list.count(), 0);

    accessor->setDataManager(nullptr);
    EXPECT_EQ(accessor->getUnitCount(), 0) << "emptied by the manager's terminate";
}

TEST_F(FilledAccessor, ABlockGoesToOneUnitAtATime)
{
    // Block 8 starts at unit 1. Giving it to unit 2 sets unit 1 back to kNoInput, and unit 2 keeps
    // the entry although it was never added.
    store.setUnitInput(1, 8);
    accessor->setBlockUnit(2, 8);
    EXPECT_EQ(store.unitInputs.lookup(1).value, PRAM_DataManager::kNoInput);
    EXPECT_EQ(store.unitInputs.lookup(2).value, 8);
    EXPECT_EQ(accessor->getBlockUnit(8), 0) << "unit 2 is not present";

    store.setUnitInput(3, 16);
    EXPECT_EQ(accessor->getBlockUnit(16), 3);
    // Unit 0 stands for no unit: block 16 is taken from unit 3 and given to nobody.
    accessor->setBlockUnit(0, 16);
    EXPECT_EQ(store.unitInputs.lookup(3).value, PRAM_DataManager::kNoInput);
    EXPECT_EQ(accessor->getBlockUnit(16), 0);

    // An absent unit's block is not taken away: the first present one in table order
    // answers.
    accessor->setBlockUnit(3, 8);
    EXPECT_EQ(store.unitInputs.lookup(2).value, 8);
    EXPECT_EQ(store.unitInputs.lookup(3).value, 8);
    // Units 2 and 3 both hold 8 now. The answer is decided at unit 2's entry and the search does
    // not go on to unit 3, so the result is 0 although unit 3 is present.
    EXPECT_EQ(accessor->getBlockUnit(8), 0) << "unit 2 comes first in the table and is absent";
    // Unit 25 lies past the assignable units, so the call must not create an entry for it.
    accessor->setBlockUnit(25, 24);
    EXPECT_FALSE(store.unitInputs.contains(25));
}

} // namespace
