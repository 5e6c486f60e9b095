/*
 * Tests the functions that ask the host about itself: its product and version, the display text of
 * a command and the root of the active project's object tree. Small fakes stand in for the host's
 * objects and are reached through a TestHost or passed directly. Those that count references start
 * at one, the test's own, so a count of one after a call shows that the function gave back what it
 * took. The lookups are also run with null contexts and with links of the chain left out.
 */
#include "extension/settings/HostQueries.h"
#include "extension/tests/support/CountedReferences.h"
#include "extension/tests/support/References.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace ExtensionTest;

namespace {

class FakeApplication : public IHostApplicationInfo {
public:
    FakeApplication(std::string name, std::string version)
        : m_name(std::move(name))
        , m_version(std::move(version))
    {
    }

    // The output is cleared first, so a refused query leaves null instead of whatever the caller's
    // pointer held.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (!answerInterface<IHostApplicationInfo>(iid, this, obj))
            return kNoInterface;
        return kResultOk;
    }
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    const char8* getApplicationName() override { return m_name.c_str(); }
    const char8* getApplicationVersion() override { return m_version.c_str(); }

    uint32 references() const { return m_counted.references(); }

private:
    CountedReferences m_counted;
    std::string m_name;
    std::string m_version;
};

// An object that offers nothing but itself.
class PlainObject : public FUnknown {
public:
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // The object lives on the test's stack, so the count is a constant and release deletes
    // nothing.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
};

TEST(EqualsIgnoreCase, LowersOnlyAsciiLettersAndRefusesNull)
{
    EXPECT_TRUE(equalsIgnoreCase("Tessly", "tESSLY"));
    EXPECT_TRUE(equalsIgnoreCase("", ""));
    // Both orders are tried because a comparison that stops at the end of one string would take a
    // prefix for a match.
    EXPECT_FALSE(equalsIgnoreCase("Tessly", "Tessly6"));
    EXPECT_FALSE(equalsIgnoreCase("Tessly6", "Tessly"));
    // These bytes are an upper and lower case pair in Latin-1 and differ by 0x20, just as ASCII
    // letters do, but they are outside A to Z.
    EXPECT_FALSE(equalsIgnoreCase("\xC4", "\xE4"));
    // The two characters also differ by 0x20, 0x5B and 0x7B, and lie just behind Z and z. Folding
    // case by setting that bit without a range check would make them equal.
    EXPECT_FALSE(equalsIgnoreCase("[", "{"));
    EXPECT_FALSE(equalsIgnoreCase(nullptr, "Lumbra"));
    EXPECT_FALSE(equalsIgnoreCase("Lumbra", nullptr));
    // Null equals nothing, not even another null, so two missing names do not count as a match.
    EXPECT_FALSE(equalsIgnoreCase(nullptr, nullptr));
}

struct HostProductCase {
    const char* hostName;
    const char* version;
    const char* name;
    // The major version picks the lowest release accepted: in the cases below 6 goes with 6.0.4
    // and 7 with 7.0.4.
    int32 major;
    bool expected;
};

class HostProduct : public ::testing::TestWithParam<HostProductCase> { };

TEST_P(HostProduct, AnswersFromNameAndVersion)
{
    const HostProductCase& c = GetParam();
    FakeApplication host(c.hostName, c.version);
    EXPECT_EQ(isHostProduct(&host, c.name, c.major), c.expected) << c.hostName << " / " << c.version;
    // The count must be back at one for both answers, so the early ways out have to release the
    // interface too.
    EXPECT_EQ(host.references(), 1u);
}

// The cases pin down how the version text is read. Parts compare as numbers, so 6.0.12 passes
// against 6.0.4 although it sorts before it as text, and a higher major passes as well. The number
// needs three parts: "Tessly 6.0" fails, and in "Tessly Pro 5.0 build 6.0.4" the 5.0 is passed
// over. A letter may stand right before it, as in "v6.0.4", but a text with nothing or just a
// space ahead of the number is refused. The host name must match too, whatever the version.
INSTANTIATE_TEST_SUITE_P(Cases, HostProduct,
    ::testing::Values(HostProductCase { "tessly", "Tessly 6.0.4", "Tessly", 6, true },
        HostProductCase { "TESSLY", "Version 6.0.3", "Tessly", 6, false },
        HostProductCase { "Tessly", "Tessly 6.1.0", "Tessly", 6, true },
        HostProductCase { "Tessly", "Tessly 7.0.0", "Tessly", 6, true },
        HostProductCase { "Tessly", "Tessly 5.9.9", "Tessly", 6, false },
        HostProductCase { "Tessly", "Tessly 6.0.12", "Tessly", 6, true },
        HostProductCase { "Tessly", "Tessly 6", "Tessly", 6, false },
        HostProductCase { "Tessly", "Tessly 6.0", "Tessly", 6, false },
        HostProductCase { "Tessly", "Tessly Pro 5.0 build 6.0.4", "Tessly", 6, true },
        HostProductCase { "Tessly", "Tessly v6.0.4", "Tessly", 6, true },
        HostProductCase { "Tessly", "Tessly", "Tessly", 6, false },
        HostProductCase { "Tessly", "6.0.4", "Tessly", 6, false },
        HostProductCase { "Tessly", " 6.0.4", "Tessly", 6, false },
        HostProductCase { "Tessly", "Tessly 6.0.4", "Lumbra", 6, false },
        HostProductCase { "Lumbra", "Lumbra 7.0.4", "Lumbra", 7, true },
        HostProductCase { "Lumbra", "Lumbra 9.5.50", "Lumbra", 7, true },
        HostProductCase { "Lumbra", "Lumbra 7.0.3", "Lumbra", 7, false },
        HostProductCase { "Lumbra", "Lumbra 9.5.50", "Tessly", 6, false }));

TEST(HostProduct, IsFalseWithoutApplicationInfo)
{
    PlainObject plain;
    EXPECT_FALSE(isHostProduct(nullptr, "Tessly", 6));
    // A context that exists but refuses the interface has to give the same answer as a null one.
    EXPECT_FALSE(isHostProduct(&plain, "Tessly", 6));
}

class HostCommandName : public ::testing::Test {
protected:
    // Commands are named by place: the first of a category is "Start", the second "Stop".
    HostCommandName()
    {
        // Zoom gets one text for two names, so "Stop" is a known name there without a command
        // behind it.
        m_table.define({ { "Transport", { u"Start playing", u"Stop playing" } }, { "Zoom", { u"Zoom in" } } },
            { "Start", "Stop" });
    }

    TestHost m_host;
    // Refers into m_host and therefore has to be declared after it, as members are initialised in
    // order of declaration.
    CommandTable& m_table = m_host.commandTable();
    // The preset text shows whether a call wrote to the output: a failed lookup must leave it as
    // it is.
    const char16* m_out = u"preset";
};

TEST_F(HostCommandName, StoresTheHostsDisplayText)
{
    getHostCommandName(&m_host, "Transport", "Stop", &m_out);
    EXPECT_EQ(std::u16string(m_out), u"Stop playing");
    getHostCommandName(&m_host, "Zoom", "Start", &m_out);
    EXPECT_EQ(std::u16string(m_out), u"Zoom in");
    // Two lookups have run by now, so a reference kept by either would show as a higher count.
    EXPECT_EQ(referencesOf(&m_table), 1u);
}

TEST_F(HostCommandName, LeavesTheOutputForUnknownNames)
{
    // The three calls fail at different points: an unknown category, an unknown name in a known
    // category, and a known name with no command at its place.
    getHostCommandName(&m_host, "Edit", "Stop", &m_out);
    getHostCommandName(&m_host, "Transport", "Rewind", &m_out);
    getHostCommandName(&m_host, "Zoom", "Stop", &m_out);
    m_table.hideLastCategory();
    // This pair gives "Zoom in" in the test above. With the category hidden it must leave the
    // output alone.
    getHostCommandName(&m_host, "Zoom", "Start", &m_out);
    EXPECT_EQ(std::u16string(m_out), u"preset");
    EXPECT_EQ(referencesOf(&m_table), 1u);
}

TEST_F(HostCommandName, LeavesTheOutputWithoutCommandTable)
{
    TestHost empty;
    getHostCommandName(&empty, "Transport", "Stop", &m_out);
    getHostCommandName(nullptr, "Transport", "Stop", &m_out);
    EXPECT_EQ(std::u16string(m_out), u"preset");
}

class FakeObjectList : public IHostObjectList {
public:
    explicit FakeObjectList(FUnknown* root)
        : m_root(root)
    {
    }

    uint32 references() const { return m_counted.references(); }

    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    // The root is handed out without a reference of its own, unlike the list from getObjectList. A
    // caller that wants to keep it must add one.
    FUnknown* getRoot() override { return m_root; }

private:
    CountedReferences m_counted;
    FUnknown* m_root;
};

class FakeProject : public IHostProject {
public:
    explicit FakeProject(IHostObjectList* firstList)
        : m_firstList(firstList)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        return answerInterface<IHostProject>(iid, this, obj) ? kResultOk : kNoInterface;
    }
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    float sampleRate() override { return 48000; }
    tresult reserved6() override { return kNotImplemented; }
    tresult reserved7() override { return kNotImplemented; }
    tresult reserved8() override { return kNotImplemented; }
    tresult reserved9() override { return kNotImplemented; }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    tresult reserved13() override { return kNotImplemented; }
    FUnknown* getActiveMarkerTrack() override { return nullptr; }
    FUnknown* getTrackHandle(FUnknown*) override { return nullptr; }
    IHostObjectList* getObjectList(int32 index) override
    {
        // Just index 0 has a list, so code that asks for another one gets null and finds no root.
        if (index != 0 || !m_firstList)
            return nullptr;
        // The reference added here belongs to the caller, who must release it. The tests see a
        // forgotten release as a list count above one.
        m_firstList->addRef();
        return m_firstList;
    }

    uint32 references() const { return m_counted.references(); }

private:
    CountedReferences m_counted;
    IHostObjectList* m_firstList;
};

class FakeProjectRegistry : public IHostProjectRegistry {
public:
    explicit FakeProjectRegistry(FUnknown* active)
        : m_active(active)
    {
    }

    uint32 references() const { return m_counted.references(); }

    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        // The registry refuses each query because the tests offer it to the directory under its
        // identifier, so nobody has to ask it for the interface.
        return kNoInterface;
    }
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    // Returned as a plain FUnknown and without a reference. The caller has to query it for
    // IHostProject, which is where an object that is no project drops out.
    FUnknown* getActiveProject() override { return m_active; }
    tresult addProjectNotification(IProjectNotification*) override { return kNotImplemented; }
    tresult removeProjectNotification(IProjectNotification*) override { return kNotImplemented; }

private:
    CountedReferences m_counted;
    FUnknown* m_active;
};

// A root object that counts its references.
class CountedRoot : public PlainObject {
public:
    // Replaces the constant answers of PlainObject, since the test must see the one reference that
    // the result holds.
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    uint32 references() const { return m_counted.references(); }

private:
    CountedReferences m_counted;
};

TEST(ProjectObjectRoot, HandsTheRootWithOneReferenceAndGivesBackTheRest)
{
    CountedRoot root;
    FakeObjectList list(&root);
    FakeProject project(&list);
    FakeProjectRegistry registry(&project);
    TestHost directory;
    // The registry's count is still one at the end while the directory is alive, so offering adds
    // no lasting reference. The fakes are declared before the directory and thus outlive it.
    directory.offer(IHostProjectRegistry::iid, &registry);
    {
        const OPtr<FUnknown> found = getProjectObjectRoot(&directory);
        EXPECT_EQ(found.get(), &root);
        // One reference is the test's own and one belongs to found. Leaving the block destroys
        // found, which brings the count back to one.
        EXPECT_EQ(root.references(), 2u);
    }
    EXPECT_EQ(root.references(), 1u);
    EXPECT_EQ(list.references(), 1u);
    EXPECT_EQ(project.references(), 1u);
    EXPECT_EQ(registry.references(), 1u);
}

TEST(ProjectObjectRoot, IsNullWhereAnyLinkIsMissing)
{
    PlainObject notAProject;
    FakeObjectList emptyList(nullptr);
    FakeProject projectWithoutList(nullptr);
    FakeProject projectWithEmptyList(&emptyList);
    // Each registry breaks the chain one link further on: no active project, an active object that
    // is no project, a project without a list, and a list without a root.
    FakeProjectRegistry noProject(nullptr);
    FakeProjectRegistry otherObject(&notAProject);
    FakeProjectRegistry withoutList(&projectWithoutList);
    FakeProjectRegistry withEmptyList(&projectWithEmptyList);
    EXPECT_FALSE(getProjectObjectRoot(nullptr));
    TestHost withoutRegistry;
    EXPECT_FALSE(getProjectObjectRoot(&withoutRegistry));
    for (FakeProjectRegistry* registry : { &noProject, &otherObject, &withoutList, &withEmptyList }) {
        TestHost directory;
        directory.offer(IHostProjectRegistry::iid, registry);
        EXPECT_FALSE(getProjectObjectRoot(&directory));
        EXPECT_EQ(registry->references(), 1u);
    }
    // With the empty list the search gets as far as it can before failing, so the list and the
    // project must be released on that path as well.
    EXPECT_EQ(emptyList.references(), 1u);
    EXPECT_EQ(projectWithEmptyList.references(), 1u);
}

} // namespace
