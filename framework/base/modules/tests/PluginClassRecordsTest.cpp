// Plug-in class records: read from a factory in UTF-16 form, kept in a module cache section.

#include "base/modules/components/PluginCacheSection.h"
#include "base/modules/components/PluginClassReader.h"
#include "base/preferences/FDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

std::u16string textOf(const char16* text)
{
    return std::u16string(text);
}

// A factory of 8-bit records only; its one class fills every text field to the last byte.
class NarrowFactory final : public IPluginFactory2 {
public:
    explicit NarrowFactory(bool extended)
        : m_extended(extended)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (iid == IPluginFactory::iid || (m_extended && iid == IPluginFactory2::iid)) {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult queryFactoryInfo(FactoryInfoRecord*) override { return kResultOk; }
    int32 countRegisteredClasses() override { return 1; }
    tresult queryClassInfo(int32 index, ClassInfoRecord* info) override
    {
        if (index != 0)
            return kInvalidArgument;
        std::memset(info->cid, 0x5A, sizeof info->cid);
        info->cardinality = 2;
        std::memset(info->category, 'c', sizeof info->category);
        std::memset(info->name, '\xE9', sizeof info->name);
        return kResultOk;
    }
    tresult queryClassInfoFull(int32 index, ClassInfoFullRecord* info) override
    {
        if (queryClassInfo(index, &info->info) != kResultOk)
            return kInvalidArgument;
        info->classFlags = 3;
        std::strcpy(info->subCategories, "Fx|Dynamics");
        std::strcpy(info->vendor, "Maker");
        std::memset(info->version, '1', sizeof info->version);
        std::strcpy(info->sdkVersion, "SDK 3");
        return kResultOk;
    }
    tresult createClassInstance(const char8*, const char8*, void**) override { return kNoInterface; }

private:
    bool m_extended;
};

} // namespace

TEST(PluginClassRecordsTest, NarrowRecordsAreWidenedAndCutToTheirFields)
{
    for (bool extended : { false, true }) {
        NarrowFactory factory(extended);
        PluginClassReader reader(factory);
        ClassInfoWideRecord record;
        ASSERT_TRUE(reader.read(0, record));
        EXPECT_FALSE(reader.read(1, record));
        ASSERT_TRUE(reader.read(0, record));
        EXPECT_EQ(record.cardinality, 2);
        EXPECT_EQ(FUID(record.cid), FUID(std::string(16, '\x5A').c_str()));
        EXPECT_EQ(std::strlen(record.category), 31u);
        EXPECT_EQ(textOf(record.name), std::u16string(63, u'\u00E9'));
        EXPECT_EQ(record.classFlags, extended ? 3u : 0u);
        EXPECT_EQ(textOf(record.vendor), extended ? u"Maker" : u"");
        EXPECT_EQ(textOf(record.version).size(), extended ? 63u : 0u);
        EXPECT_STREQ(record.subCategories, extended ? "Fx|Dynamics" : "");
    }
}

TEST(PluginClassRecordsTest, CacheSectionKeepsFactoryAndClassRecords)
{
    FDefaults section("Components\\Mixer", 1);
    PluginCacheSection cache(section);
    FactoryInfoRecord info {};
    std::strcpy(info.vendor, "Maker");
    std::memset(info.url, 'u', sizeof info.url);
    info.flags = FactoryInfoRecord::kUnicode;
    cache.storeFactoryInfo(info, 1);

    ClassInfoWideRecord record {};
    FUID(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10).toTUID(record.cid);
    record.cardinality = 0x7FFFFFFF;
    std::strcpy(record.category, "Service");
    std::memcpy(record.name, u"Gr\u00FC\u00DFe", 12);
    record.classFlags = 5;
    std::memcpy(record.version, u"1.2", 8);
    cache.storeClass(0, record);
    EXPECT_STREQ(section.getText8("Class 00 - Category"), "Service");
    EXPECT_EQ(textOf(section.getString("Class 00 - CID")), u"0102030405060708090A0B0C0D0E0F10");

    FactoryInfoRecord readInfo;
    cache.restoreFactoryInfo(readInfo);
    EXPECT_STREQ(readInfo.vendor, "Maker");
    EXPECT_EQ(std::strlen(readInfo.url), 255u);
    EXPECT_EQ(readInfo.flags, FactoryInfoRecord::kUnicode);
    EXPECT_EQ(cache.countClasses(), 1);

    ClassInfoWideRecord read;
    ASSERT_TRUE(cache.restoreClass(0, read));
    EXPECT_EQ(std::memcmp(&read, &record, sizeof read), 0);
    EXPECT_FALSE(cache.restoreClass(1, read));

    // A class lacking any of its four required keys, or with a broken id, is unusable.
    for (const char8* key : { "Class 00 - CID", "Class 00 - Cardinality", "Class 00 - Category",
             "Class 00 - Name" }) {
        FDefaults copy("copy", 1);
        PluginCacheSection copyCache(copy);
        copyCache.storeClass(0, record);
        copy.remove(key);
        EXPECT_FALSE(copyCache.restoreClass(0, read)) << key;
    }
    section.setString("Class 00 - CID", u"0403");
    EXPECT_FALSE(cache.restoreClass(0, read));
}
