#include "extension/settings/HostSetupLookup.h"

#include "base/modules/host/IHostObjectTree.h"
#include "extension/settings/IKIV_Setup.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

// A setup model that only counts its references.
class CountedSetup : public kiv_setup::IKIV_Setup {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (!answerInterface<kiv_setup::IKIV_Setup>(iid, this, obj) && !answerInterface<FUnknown>(iid, this, obj))
            return kNoInterface;
        return kResultOk;
    }
    uint32 addRef() override { return ++references; }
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

// A host context that offers its object tree, or nothing, and keeps one child by name.
class TreeContext : public IHostObjectTree {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (!offersTree || !answerInterface<IHostObjectTree>(iid, this, obj))
            return kNoInterface;
        return kResultOk;
    }
    uint32 addRef() override { return ++references; }
    uint32 release() override { return --references; }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    FUnknown* findChild(const char8* name, int32) override { return name == childName ? child : nullptr; }

    bool offersTree = true;
    std::string childName = "VORDA-Setup";
    FUnknown* child = nullptr;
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
    TreeContext context;
    context.child = &setup;
    EXPECT_EQ(findHostSetup(&context), &setup);
    EXPECT_EQ(setup.references, 1u);
    EXPECT_EQ(context.references, 1u);

    EXPECT_EQ(findHostSetup(nullptr), nullptr);
    context.childName = "VORDA Setup";
    EXPECT_EQ(findHostSetup(&context), nullptr) << "the extension setup's name is not the model's";
    context.childName = "VORDA-Setup";
    PlainChild plain;
    context.child = &plain;
    EXPECT_EQ(findHostSetup(&context), nullptr);
    context.child = &setup;
    context.offersTree = false;
    EXPECT_EQ(findHostSetup(&context), nullptr);
    EXPECT_EQ(context.references, 1u);
    EXPECT_EQ(setup.references, 1u);
}

} // namespace
