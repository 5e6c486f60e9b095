/*
 * Tests the host query helpers against fake host objects that live on the test's stack or in its
 * fixture. A FakeDirectory maps interface ids to the fakes, and from there a helper goes to a
 * command table, or along registry, project and object list to the root. The counting fakes start
 * with one reference and do not delete themselves, so a count of 1 after a call shows that the
 * helper released what it took.
 */
#include "extension/host/HostQueries.h"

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

namespace {

// Counts the references that the helpers take, so that a test sees each one given back.
class CountedReferences {
public:
    uint32 addRef() { return ++m_references; }
    uint32 release() { return --m_references; }
    uint32 references() const { return m_references; }

private:
    // The 1 stands for the test's own hold. A helper that takes a reference and gives it back goes
    // 1, 2, 1, and a leaked one leaves 2.
    uint32 m_references = 1;
};

class FakeApplication : public IHostApplicationInfo {
public:
    FakeApplication(std::string name, std::string version)
        : m_name(std::move(name))
        , m_version(std::move(version))
    {
    }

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
    // Refuses every id, so a helper that needs a further interface gets kNoInterface and a null
    // pointer.
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
};

TEST(EqualsIgnoreCase, LowersOnlyAsciiLettersAndRefusesNull)
{
    EXPECT_TRUE(equalsIgnoreCase("Tessly", "tESSLY"));
    EXPECT_TRUE(equalsIgnoreCase("", ""));
    EXPECT_FALSE(equalsIgnoreCase("Tessly", "Tessly6"));
    EXPECT_FALSE(equalsIgnoreCase("Tessly6", "Tessly"));
    // 0xC4 and 0xE4 are 32 apart, as an ASCII capital and its small letter are, and in Latin-1
    // they are such a pair. Bytes above 0x7F must still compare as they stand.
    EXPECT_FALSE(equalsIgnoreCase("\xC4", "\xE4"));
    // '[' is 0x5B and '{' is 0x7B, again 32 apart. A lowering that sets that bit without checking
    // for A to Z would call them equal.
    EXPECT_FALSE(equalsIgnoreCase("[", "{"));
    EXPECT_FALSE(equalsIgnoreCase(nullptr, "Lumbra"));
    EXPECT_FALSE(equalsIgnoreCase("Lumbra", nullptr));
    // Two nulls are unequal too, so a shortcut that compares the pointers first would fail here.
    EXPECT_FALSE(equalsIgnoreCase(nullptr, nullptr));
}

// One question to isHostProduct: hostName and version are what the host reports, name and major
// what the caller asks for.
struct HostProductCase {
    const char* hostName;
    const char* version;
    const char* name;
    // The lowest major version wanted, not an exact one: a host at 7.0.0 passes for 6.
    int32 major;
    bool expected;
};

class HostProduct : public ::testing::TestWithParam<HostProductCase> { };

TEST_P(HostProduct, AnswersFromNameAndVersion)
{
    const HostProductCase& c = GetParam();
    FakeApplication host(c.hostName, c.version);
    EXPECT_EQ(isHostProduct(&host, c.name, c.major), c.expected) << c.hostName << " / " << c.version;
    EXPECT_EQ(host.references(), 1u);
}

// The names match without regard to case. The rows put the lowest accepted release at major.0.4:
// 6.0.3 fails and 6.0.4 passes for 6, as 7.0.3 and 7.0.4 do for 7. Parts compare as numbers, since
// 6.0.12 passes although its text sorts before 6.0.4. A version needs three parts, so "Tessly 6.0"
// fails, and in "Tessly Pro 5.0 build 6.0.4" the two-part 5.0 is passed over. Text must stand
// before the number: "Tessly v6.0.4" passes, while a bare "6.0.4" fails, with or without a leading
// blank.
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
    // An object that is there but refuses the interface must end the same way as a null one.
    EXPECT_FALSE(isHostProduct(&plain, "Tessly", 6));
}

// A command table of one host: categories by name, each with its commands in order.
class FakeCommandTable : public IHostCommandTable {
public:
    using Category = std::pair<std::string, std::vector<std::u16string>>;

    // commandNames serves all categories by position, so entry 0 names the first command of each
    // one.
    explicit FakeCommandTable(std::vector<Category> categories, std::vector<std::string> commandNames)
        : m_categories(std::move(categories))
        , m_commandNames(std::move(commandNames))
    {
    }

    // Makes countCategories answer fewer than findCategory knows.
    void hideLastCategory() { m_hidden = 1; }
    uint32 references() const { return m_counted.references(); }

    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    tresult registerCommand(const char8*, const char8*) override { return kNotImplemented; }
    tresult removeCommand(const char8*, const char8*) override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    tresult performCommand(const char8*, const char8*) override { return kNotImplemented; }
    tresult reserved6() override { return kNotImplemented; }
    // With two categories and the last one hidden this answers 1, while findCategory still gives
    // index 1 for that last one: an index outside the announced range.
    int32 countCategories() override { return int32(m_categories.size()) - m_hidden; }
    tresult reserved8() override { return kNotImplemented; }
    int32 findCategory(const char8* name) override
    {
        for (size_t i = 0; i < m_categories.size(); ++i) {
            if (m_categories[i].first == name)
                return int32(i);
        }
        return -1;
    }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    tresult reserved13() override { return kNotImplemented; }
    int32 findCommand(int32 category, const char8* name) override
    {
        // at() throws for an index out of range, and -1 becomes a huge size_t, so a helper that
        // passes an unknown category on fails its test instead of reading past the vector.
        const auto& names = m_categories.at(size_t(category)).second;
        // Both bounds matter: Zoom has one command but the shared list has two names, so "Stop" is
        // not found there.
        for (size_t i = 0; i < names.size() && i < m_commandNames.size(); ++i) {
            if (m_commandNames[i] == name)
                return int32(i);
        }
        return -1;
    }
    tresult reserved15() override { return kNotImplemented; }
    tresult reserved16() override { return kNotImplemented; }
    // Lends a pointer into the table's own string, which the caller must not free.
    tresult getCommandName(int32 category, int32 command, const char16** text) override
    {
        *text = m_categories.at(size_t(category)).second.at(size_t(command)).c_str();
        return kResultOk;
    }

private:
    CountedReferences m_counted;
    std::vector<Category> m_categories;
    std::vector<std::string> m_commandNames;
    int32 m_hidden = 0;
};

// A directory of the services it is given, each under its id.
class FakeDirectory : public IHostServiceDirectory {
public:
    // The services are borrowed: no reference is added here, and they must outlive the directory.
    explicit FakeDirectory(std::vector<std::pair<FUID, FUnknown*>> services)
        : m_services(std::move(services))
    {
    }

    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        for (const auto& [id, service] : m_services) {
            if (id == iid && service) {
                // The caller owns this reference. It is the one that must be back when a test
                // expects a count of 1.
                service->addRef();
                *obj = service;
                return kResultOk;
            }
        }
        return kNoInterface;
    }

private:
    std::vector<std::pair<FUID, FUnknown*>> m_services;
};

// A table, its directory and an output that already holds a text. Google Test builds a new fixture
// for each test, so a hidden category or a replaced m_out does not carry over.
class HostCommandName : public ::testing::Test {
protected:
    // Commands are named by place: the first of a category is "Start", the second "Stop".
    FakeCommandTable m_table { { { "Transport", { u"Start playing", u"Stop playing" } }, { "Zoom", { u"Zoom in" } } },
        { "Start", "Stop" } };
    FakeDirectory m_directory { { { IHostCommandTable::iid, &m_table } } };
    // A text that no table entry has, so an untouched output can be told from one set to null or
    // to a command.
    const char16* m_out = u"preset";
};

TEST_F(HostCommandName, StoresTheHostsDisplayText)
{
    getHostCommandName(&m_directory, "Transport", "Stop", &m_out);
    EXPECT_EQ(std::u16string(m_out), u"Stop playing");
    // The same command name in another category gives another text, so the category index has to
    // reach the table too.
    getHostCommandName(&m_directory, "Zoom", "Start", &m_out);
    EXPECT_EQ(std::u16string(m_out), u"Zoom in");
    EXPECT_EQ(m_table.references(), 1u);
}

TEST_F(HostCommandName, LeavesTheOutputForUnknownNames)
{
    // An unknown category, then an unknown command, then a command name that exists in Transport
    // but not in Zoom.
    getHostCommandName(&m_directory, "Edit", "Stop", &m_out);
    getHostCommandName(&m_directory, "Transport", "Rewind", &m_out);
    getHostCommandName(&m_directory, "Zoom", "Stop", &m_out);
    // Zoom is now found at index 1 while the table announces one category, so the helper must
    // refuse the index although the text is there.
    m_table.hideLastCategory();
    getHostCommandName(&m_directory, "Zoom", "Start", &m_out);
    EXPECT_EQ(std::u16string(m_out), u"preset");
    EXPECT_EQ(m_table.references(), 1u);
}

TEST_F(HostCommandName, LeavesTheOutputWithoutCommandTable)
{
    FakeDirectory empty({});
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
    // Lends the root without adding a reference, so the helper must add its own for the caller.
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
    IHostObjectList* getObjectList(int32 index) override
    {
        if (index != 0 || !m_firstList)
            return nullptr;
        // Unlike getRoot and getActiveProject this hands over a reference, which the helper has to
        // release once it has the root.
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
        return kNoInterface;
    }
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    // Lent as a plain FUnknown, so the helper has to query it for IHostProject, and the object may
    // refuse.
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
    uint32 addRef() override { return m_counted.addRef(); }
    uint32 release() override { return m_counted.release(); }
    uint32 references() const { return m_counted.references(); }

private:
    CountedReferences m_counted;
};

TEST(ProjectObjectRoot, HandsTheRootWithOneReferenceAndGivesBackTheRest)
{
    // Built from the far end, since each fake takes the address of the next link.
    CountedRoot root;
    FakeObjectList list(&root);
    FakeProject project(&list);
    FakeProjectRegistry registry(&project);
    FakeDirectory directory({ { IHostProjectRegistry::iid, &registry } });
    {
        // The inner block ends the life of found, so its release happens before the counts below
        // are read.
        const OPtr<FUnknown> found = getProjectObjectRoot(&directory);
        EXPECT_EQ(found.get(), &root);
        // The test's own reference and the one held by found.
        EXPECT_EQ(root.references(), 2u);
    }
    EXPECT_EQ(root.references(), 1u);
    EXPECT_EQ(list.references(), 1u);
    EXPECT_EQ(project.references(), 1u);
    EXPECT_EQ(registry.references(), 1u);
}

TEST(ProjectObjectRoot, IsNullWhereAnyLinkIsMissing)
{
    // These break the chain one link later each time: the active project is null, is no project,
    // has no list, or has a list without a root.
    PlainObject notAProject;
    FakeObjectList emptyList(nullptr);
    FakeProject projectWithoutList(nullptr);
    FakeProject projectWithEmptyList(&emptyList);
    FakeProjectRegistry noProject(nullptr);
    FakeProjectRegistry otherObject(&notAProject);
    FakeProjectRegistry withoutList(&projectWithoutList);
    FakeProjectRegistry withEmptyList(&projectWithEmptyList);
    EXPECT_FALSE(getProjectObjectRoot(nullptr));
    FakeDirectory withoutRegistry({});
    EXPECT_FALSE(getProjectObjectRoot(&withoutRegistry));
    for (FakeProjectRegistry* registry : { &noProject, &otherObject, &withoutList, &withEmptyList }) {
        FakeDirectory directory({ { IHostProjectRegistry::iid, registry } });
        EXPECT_FALSE(getProjectObjectRoot(&directory));
        // The registry was found in each round, so its reference must be back however far the walk
        // got.
        EXPECT_EQ(registry->references(), 1u);
    }
    // These two were passed on the way to the missing root, so the failing path has to release
    // them as well.
    EXPECT_EQ(emptyList.references(), 1u);
    EXPECT_EQ(projectWithEmptyList.references(), 1u);
}

} // namespace
