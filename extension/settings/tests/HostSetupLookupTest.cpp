/*
 * Tests the lookup of the host's setup model by name in the object tree that the host context
 * offers. The result is a bare pointer, so besides the pointer itself the test checks that the
 * counts of the model and the tree are unchanged. One tree is used throughout, and its child is
 * exchanged between the steps to produce the failing cases.
 */
#include "extension/settings/HostSetupLookup.h"

#include "base/modules/host/IHostObjectTree.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/ObjectTree.h"
#include "extension/tests/support/References.h"
#include "extension/tests/support/TestHost.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// A setup model that only counts its references.
class CountedSetup : public kiv_setup::IKIV_Setup {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        // Answers for the model's interface and for FUnknown, and refuses the rest with a null
        // output.
        if (!answerInterface<kiv_setup::IKIV_Setup>(iid, this, obj) && !answerInterface<FUnknown>(iid, this, obj))
            return kNoInterface;
        return kResultOk;
    }
    uint32 addRef() override { return ++references; }
    // Reaching zero deletes nothing, as the model is a local variable of the test.
    uint32 release() override { return --references; }
    tresult getItemNames(const char8*, IPtr<IHostListValue>&) override { return kResultFalse; }
    tresult getSetupItem(const char8*, const char8*, IPtr<kiv_setup::IKIV_SetupItem>&) override
    {
        return kResultFalse;
    }
    tresult readSection(const char8*, IByteStream*) override { return kResultFalse; }
    tresult saveSetup() override { return kResultFalse; }
    tresult writeItem(const char8*, const char8*, XmlStreamWriter&) override { return kResultFalse; }

    uint32 references = 1;
};

// A child of the tree that is no setup model.
class PlainChild : public FUnknown {
public:
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
};

TEST(FindHostSetup, FindsTheSetupModelInTheHostsTreeWithoutKeepingAReference)
{
    CountedSetup setup;
    // The tree is the host context itself.
    OPtr<ExtensionTest::ObjectTree> tree = adoptRef(new ExtensionTest::ObjectTree);
    // The cast names IHostObjectTree as the base through which the tree is seen as an FUnknown.
    FUnknown* context = static_cast<IHostObjectTree*>(tree.get());
    tree->add(KIV_Setup::kRootName, &setup);
    EXPECT_EQ(findHostSetup(context), &setup);
    // Neither the tree nor the lookup may leave a reference behind, so just the initial one
    // remains.
    EXPECT_EQ(setup.references, 1u);
    EXPECT_EQ(ExtensionTest::referencesOf(tree.get()), 1u);

    EXPECT_EQ(findHostSetup(nullptr), nullptr);
    // The same model goes back in under another name, so the null below can come from nothing but
    // the name.
    tree->remove(KIV_Setup::kRootName);
    tree->add("VORDA Setup", &setup);
    EXPECT_EQ(findHostSetup(context), nullptr) << "the extension setup's name is not the model's";
    tree->remove("VORDA Setup");
    PlainChild plain;
    // Now the name is right but the child refuses the setup interface, which must give null rather
    // than a wrongly typed pointer.
    tree->add(KIV_Setup::kRootName, &plain);
    EXPECT_EQ(findHostSetup(context), nullptr);
    // A context without an object tree.
    ExtensionTest::TestHost withoutTree;
    EXPECT_EQ(findHostSetup(withoutTree.context()), nullptr);
    // Repeated after the failing lookups, since those leave by other paths than the successful
    // one.
    EXPECT_EQ(ExtensionTest::referencesOf(tree.get()), 1u);
    EXPECT_EQ(setup.references, 1u);
}

} // namespace
