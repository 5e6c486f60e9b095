/*
 * Checks the defaults pool from its sections in memory up to its XML file. A section is looked up
 * by name and version, holds typed values and goes through an attribute tree when stored or
 * restored. Reading back has two steps: restoreAttributes or load brings in the sections, then
 * applyLoaded hands registered objects their state and runs the auto loaders, and save refuses to
 * write before that. Tests that reach the file first point XDG_CONFIG_HOME at a temporary folder.
 * Tests that use the process-wide pool remove their sections at the end.
 */
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/IDefaultPoolFile.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Looks names up without creating them, so a missing one is simply left out of the result. It
// reports the section's own name instead of the name asked for, so a lookup that ignored case
// would show up as a wrong spelling.
std::vector<std::string> sectionNames(FDefaultPool& pool, std::initializer_list<const char8*> names)
{
    std::vector<std::string> found;
    for (const char8* name : names) {
        if (FDefaults* section = pool.getDefaults(name, 0, false))
            found.emplace_back(section->name().narrowText());
    }
    return found;
}

// Section names in the order the pool keeps them, read back through the stored form.
std::vector<std::string> storedOrder(FDefaultPool& pool)
{
    // Sections without values are left out of the stored form, so a caller must put a value into
    // each section it wants to see here. Every entry taken from the list is released after use,
    // and a null entry ends the walk.
    FAttributes tree;
    pool.storeAttributes(tree);
    std::vector<std::string> names;
    tree.rewindList("Entries");
    while (FAttributes* entry = tree.getSubList("Entries")) {
        names.emplace_back(entry->getCString("Group"));
        entry->release();
    }
    return names;
}

} // namespace

TEST(FDefaultPoolTest, SectionsAreFoundByExactNameAndKeptInCaselessOrder)
{
    FDefaultPool pool;
    // The value matters only because an empty section would not appear in the stored order read
    // below.
    for (const char8* name : { "beta", "Alpha", "alpha", "Gamma" })
        pool.getDefaults(name, 0, true)->setInt("k", 1);
    EXPECT_EQ(sectionNames(pool, { "alpha", "Alpha", "ALPHA" }),
        (std::vector<std::string> { "alpha", "Alpha" }));
    std::vector<std::string> order = storedOrder(pool);
    ASSERT_EQ(order.size(), 4u);
    // The two spellings of "alpha" are equal without case, so their order in places 0 and 1 is
    // left open. Sorting by plain character codes would give Alpha, Gamma, alpha, beta and put
    // "beta" in place 3, not 2.
    EXPECT_EQ(order[2], "beta");
    EXPECT_EQ(order[3], "Gamma");

    // An empty or null name gives no section even when creating is allowed.
    EXPECT_EQ(pool.getDefaults("", 0, true), nullptr);
    EXPECT_EQ(pool.getDefaults(nullptr, 0, true), nullptr);
    EXPECT_EQ(pool.getDefaults("missing", 0, false), nullptr);
}

TEST(FDefaultPoolTest, AnotherVersionDropsTheStoredSection)
{
    FDefaultPool pool;
    FDefaults* old = pool.getDefaults("Mixer", 1, true);
    old->setInt("Width", 300);
    // Asking for version 2 gives an empty section instead of the old one with Width 300. The
    // pointer to the old section is not used from here on.
    FDefaults* renewed = pool.getDefaults("Mixer", 2, true);
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(renewed->version(), 2);
    EXPECT_TRUE(renewed->isEmpty());
    EXPECT_EQ(pool.getDefaults("Mixer", 1, false), nullptr);
    EXPECT_EQ(pool.getDefaults("Mixer", 1, false), nullptr);

    // Creating is allowed here, so this works whether or not the lookups for version 1 left the
    // section in place.
    pool.getDefaults("Mixer", 2, true)->setInt("Width", 1);
    // Removal needs the matching version: with 1 the section of version 2 stays, with 2 it goes.
    pool.removeDefaults("Mixer", 1);
    EXPECT_NE(pool.getDefaults("Mixer", 2, false), nullptr);
    pool.removeDefaults("Mixer", 2);
    EXPECT_EQ(pool.getDefaults("Mixer", 2, false), nullptr);
}

TEST(FDefaultPoolTest, SectionValuesConvertAndIfMissingKeepsValues)
{
    FDefaults section(ConstString(u"Wide Name"), 0);
    EXPECT_FALSE(section.name().isWideString());
    section.setInt("n", -5);
    // The name is already present, so -5 stays and 9 is ignored.
    section.setIntIfMissing("n", 9);
    EXPECT_EQ(section.getInt("n"), -5);
    EXPECT_EQ(section.getInt64("n"), -5);
    EXPECT_EQ(section.getInt("missing"), 0);
    EXPECT_EQ(section.getString("missing"), nullptr);

    // Reading text as a number takes the leading digits and drops the rest, so "42 apples" gives
    // 42.
    section.setText8("t", "42 apples");
    EXPECT_EQ(section.getInt("t"), 42);
    section.setString("w", u"gr\u00FC\u00DF");
    EXPECT_EQ(std::u16string(section.getString("w")), u"gr\u00FC\u00DF");
    section.setFloat("f", 0.5);
    double f = 0;
    EXPECT_TRUE(section.queryFloat("f", f));
    EXPECT_EQ(f, 0.5);
    // The query form leaves its output alone when the value is missing, so a caller can preset a
    // fallback; the get form answers 0 instead.
    int32 untouched = 7;
    EXPECT_FALSE(section.queryInt("missing", untouched));
    EXPECT_EQ(untouched, 7);

    section.setObject("o", new CmString("obj"));
    // The class name is checked on reading: the same entry is returned as a CmString and refused
    // as an FDefaults. Setting a null object removes the entry.
    EXPECT_NE(section.getObject("o", "CmString"), nullptr);
    EXPECT_EQ(section.getObject("o", "FDefaults"), nullptr);
    section.setObject("o", nullptr);
    EXPECT_FALSE(section.contains("o"));
}

TEST(FDefaultPoolTest, StoredFormSkipsEmptySectionsAndRestores)
{
    FDefaultPool pool;
    pool.getDefaults("Empty", 0, true);
    FDefaults* versioned = pool.getDefaults("Versioned", 3, true);
    versioned->setInt("a", 1);
    FDefaults* plain = pool.getDefaults("Plain", 0, true);
    plain->setFloat("x", 1.5);

    FAttributes tree;
    ASSERT_TRUE(pool.storeAttributes(tree));
    // Three sections exist, but one has no values, so two entries are stored. No object was
    // registered, hence no "AutoSavers".
    EXPECT_EQ(tree.getListCount("Entries"), 2);
    EXPECT_FALSE(tree.hasAttribute("AutoSavers"));
    tree.rewindList("Entries");
    FAttributes* first = tree.getSubList("Entries");
    ASSERT_NE(first, nullptr);
    // "Plain" was created last but comes first, because entries follow the order of names. Its
    // version 0 is not stored, and the restored section is found again as version 0.
    EXPECT_STREQ(first->getCString("Group"), "Plain");
    EXPECT_FALSE(first->hasAttribute("Version"));
    ASSERT_NE(first->getAttributes("Values"), nullptr);
    first->release();
    FAttributes* second = tree.getSubList("Entries");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getInt64Value("Version"), 3);
    second->release();

    FDefaultPool read;
    ASSERT_TRUE(read.restoreAttributes(tree));
    FDefaults* restored = read.getDefaults("Versioned", 3, false);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getInt("a"), 1);
    EXPECT_EQ(read.getDefaults("Plain", 0, false)->getFloat("x"), 1.5);
}

TEST(FDefaultPoolTest, RegisteredObjectsAndHooksRunAroundLoading)
{
    // The hook is a lambda without captures, so the counter it raises has to be static.
    static int loads = 0;
    FDefaultPool::addAutoLoader([] { ++loads; });

    FDefaultPool writer;
    CmString registered("stored text");
    writer.registerObject(&registered);
    FAttributes tree;
    ASSERT_TRUE(writer.storeAttributes(tree));
    ASSERT_NE(tree.getAttributes("AutoSavers"), nullptr);

    FDefaultPool reader;
    CmString target("before");
    reader.registerObject(&target);
    ASSERT_TRUE(reader.restoreAttributes(tree));
    // Restoring only reads the tree; the registered object keeps its old text until applyLoaded.
    // Saving is refused in between.
    EXPECT_STREQ(target.getText8(), "before");
    int before = loads;
    EXPECT_FALSE(reader.save(false));
    ASSERT_TRUE(reader.applyLoaded());
    EXPECT_STREQ(target.getText8(), "stored text");
    // The count is compared with its value just before applyLoaded, so only the loader run caused
    // by that call is measured.
    EXPECT_EQ(loads, before + 1);
    EXPECT_TRUE(reader.isLoaded());

    // After close the pool gives out no sections, even when asked to create one, and setting a
    // value fails.
    reader.close();
    EXPECT_EQ(reader.getDefaults("Any", 0, true), nullptr);
    EXPECT_FALSE(reader.setInt("Any", "k", 1));
}

TEST(FDefaultPoolTest, InterfaceIdsAnswerTheModulesPool)
{
    ClassFactory* factory = ClassFactory::instance();
    for (const FUID& id : { IDefaultPool::iid, IDefaultPool::iid2, IDefaultPool::iid3 }) {
        FUnknown* made = factory->createObject(id);
        ASSERT_NE(made, nullptr);
        // All three ids lead to the same process-wide pool. Each createObject result is still
        // released, as for a newly made object.
        EXPECT_EQ(made, static_cast<IDefaultPool*>(&FDefaultPool::global()));
        made->release();
    }
    auto* pool = static_cast<IDefaultPool*>(&FDefaultPool::global());
    ASSERT_TRUE(pool->setInt("InterfaceTest", "n", 12));
    int32 n = 0;
    EXPECT_TRUE(pool->queryInt("InterfaceTest", "n", &n));
    EXPECT_EQ(n, 12);
    ASSERT_TRUE(pool->setObject("InterfaceTest", "o", static_cast<FObject*>(new CmString("x"))));
    EXPECT_EQ(CmObject::fromInterface(pool->getObject("InterfaceTest", "o"))->getClassName(),
        std::string("CmString"));
    // The pool outlives this test, so the section is removed to keep it away from later tests.
    FDefaultPool::global().removeDefaults("InterfaceTest", 0);
    FUnknown* filePool = factory->createObject(IDefaultPoolFile::iid);
    ASSERT_NE(filePool, nullptr);
    FUnknown* second = factory->createObject(IDefaultPoolFile::iid);
    // Unlike the ids above, this one makes a new object each time. Both objects are still held
    // here, so their addresses cannot match through reuse of memory.
    EXPECT_NE(filePool, second);
    IDefaultPool* asPool = nullptr;
    EXPECT_EQ(filePool->queryInterface(IDefaultPool::iid2, reinterpret_cast<void**>(&asPool)),
        kResultOk);
    // queryInterface hands out a reference of its own, which is released in addition to the one
    // from createObject.
    asPool->release();
    second->release();
    filePool->release();
}

TEST(FDefaultPoolTest, SavesAndLoadsTheDefaultsFile)
{
    TestSupport::TemporaryFolder folder("qm-defaults");
    std::string root = folder.path();
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);

    // The saver hook captures nothing and reaches the local pool through this static pointer. It
    // is cleared right after saving, so that a later run of the hook does not touch a destroyed
    // pool.
    static FDefaultPool* saving = nullptr;
    FDefaultPool writer;
    saving = &writer;
    FDefaultPool::addAutoSaver([] {
        if (saving)
            saving->getDefaults("Saver", 0, true)->setInt("ran", 1);
    });
    FDefaults* mixer = writer.getDefaults("Mixer", 2, true);
    mixer->setFloat("Half", 0.5);
    mixer->setFloat("One", 1.0);
    mixer->setString("Title", u"Gr\u00FC\u00DFe");
    CmString registered("kept");
    writer.registerObject(&registered);
    // Nothing was loaded, but save only works once applyLoaded has run.
    ASSERT_TRUE(writer.applyLoaded());
    ASSERT_TRUE(writer.save(true));
    saving = nullptr;

    std::ifstream file(root + "/quillmark/Defaults.xml");
    std::stringstream text;
    text << file.rdbuf();
    std::string xml = text.str();
    // 1.0 is written as "1" and 0.5 as "0.5". The title with its non-ASCII letters is marked as
    // wide, and "Saver" shows that the hook ran before the file was written.
    for (const char* part : { "name=\"Group\" value=\"Mixer\"", "name=\"Version\" value=\"2\"",
             "name=\"Half\" value=\"0.5\"", "name=\"One\" value=\"1\"",
             "wide=\"true\"", "name=\"AutoSavers\"", "value=\"Saver\"" })
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n"
                                                     << xml;

    FDefaultPool reader;
    CmString target("");
    // The object is registered before loading is applied, since applyLoaded is what gives it the
    // stored text.
    reader.registerObject(&target);
    ASSERT_TRUE(reader.load());
    reader.applyLoaded();
    FDefaults* read = reader.getDefaults("Mixer", 2, false);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getFloat("Half"), 0.5);
    EXPECT_EQ(std::u16string(read->getString("Title")), u"Gr\u00FC\u00DFe");
    EXPECT_EQ(reader.getDefaults("Saver", 0, false)->getInt("ran"), 1);
    EXPECT_STREQ(target.getText8(), "kept");

    std::filesystem::remove_all(root + "/quillmark");
    FDefaultPool missing;
    EXPECT_FALSE(missing.load());
}

TEST(FDefaultPoolTest, TheFileIsWellFormedAndAFailedWriteIsReported)
{
    TestSupport::TemporaryFolder folder("qm-defaults");
    std::string root = folder.path();
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    FDefaultPool pool;
    pool.getDefaults("Empty", 0, true);
    // The text holds <, & and quotes, which must be escaped for the file to stay well-formed.
    pool.getDefaults("Plain", 0, true)->setText8("Text", "a < b & \"c\"");
    pool.getDefaults("plain", 0, true)->setInt("Lower", 1);
    EXPECT_FALSE(pool.save(false)) << "nothing is written before the loaded settings were applied";
    pool.applyLoaded();
    ASSERT_TRUE(pool.save(false));

    std::string file = root + "/quillmark/Defaults.xml";
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    std::string xml = text.str();
    EXPECT_EQ(xml.find("Empty"), std::string::npos) << "a section without values is left out";
    // The search minds case, so a lower-case "version" in an XML declaration would not count.
    EXPECT_EQ(xml.find("Version"), std::string::npos) << "version 0 is not written";
    EXPECT_NE(xml.find("value=\"plain\""), std::string::npos) << "names differing in case are two sections";
    // The syntax check runs only where xmllint is installed; elsewhere it is skipped without
    // failing the test.
    if (std::system("command -v xmllint > /dev/null") == 0) {
        EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0) << xml;
    }

    // The new file cannot be made: the save says so and the previous file stays.
    std::filesystem::create_directories(root + "/quillmark/Defaults_new.xml/blocked");
    // The added value makes the pool differ from the file, so finding the old text afterwards
    // proves that the file was left alone.
    pool.getDefaults("Plain", 0, true)->setInt("Later", 2);
    EXPECT_FALSE(pool.save(false));
    std::ifstream kept(file);
    std::stringstream keptText;
    keptText << kept.rdbuf();
    EXPECT_EQ(keptText.str(), xml);
}

TEST(FDefaultPoolTest, NativeDefaultPathSurvivesSavingAndLoading)
{
    TestSupport::TemporaryFolder folder("qm-default-path");
    std::string root = folder.path();
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    ASSERT_TRUE(OneTimeProcedure::runInit(50));
    FDefaultPool& pool = FDefaultPool::global();
    ASSERT_TRUE(pool.applyLoaded());

    // This is a reference, so the assignments below change the path held by the file system object
    // itself.
    FNPath& defaultPath = FNFileSystem::instance().getDefaultPath();
    FNPath chosen(u"/takes/session", FPath::kFolder);
    defaultPath = chosen;
    ASSERT_TRUE(pool.save(true));

    defaultPath = FNPath(u"/elsewhere", FPath::kFolder);
    // Both the live path and its section are changed before loading, so the chosen path can only
    // come back from the file.
    pool.removeDefaults("Default Paths", 0);
    ASSERT_TRUE(pool.load());
    ASSERT_TRUE(pool.applyLoaded());
    EXPECT_TRUE(defaultPath.isEqual(&chosen));
    EXPECT_TRUE(defaultPath.isFolder());

    // A path restored keeps its own kind; an empty key stores nothing.
    FNPath file(u"/other/name.wav", FPath::kFile);
    EXPECT_TRUE(file.restoreDefaultPath("Global Default"));
    EXPECT_TRUE(file.isFile());
    file.storeAsDefaultPath("");
    EXPECT_FALSE(file.restoreDefaultPath(""));
    EXPECT_FALSE(file.restoreDefaultPath("Missing"));
    pool.removeDefaults("Default Paths", 0);
}
