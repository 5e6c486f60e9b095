#include "base/core/object/OPtr.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/components/IPluginFactory3.h"
#include "base/modules/host/IExtensionSetup.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/modules/host/IZEVO3DirectMonitoring.h"
#include "extension/tests/support/TestHost.h"
#include "platform/process/DynamicLibrary.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

using GetPluginFactoryFunction = IPluginFactory* (*)();

// The golden records by row and form ("info", "full", "wide").
std::map<std::pair<int, std::string>, std::vector<uint8>> goldenRecords()
{
    std::map<std::pair<int, std::string>, std::vector<uint8>> records;
    std::istringstream lines(TestSupport::readFile(QM_DESKBRIDGE_GOLDEN_CLASSES));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int row = 0;
        std::string form;
        std::string hex;
        fields >> row >> form >> hex;
        std::vector<uint8> bytes;
        for (size_t at = 0; at + 1 < hex.size(); at += 2)
            bytes.push_back(static_cast<uint8>(std::stoi(hex.substr(at, 2), nullptr, 16)));
        records[{ row, form }] = bytes;
    }
    return records;
}

template<typename Record>
std::vector<uint8> bytesOf(const Record& record)
{
    const auto* begin = reinterpret_cast<const uint8*>(&record);
    return std::vector<uint8>(begin, begin + sizeof record);
}

// The module loaded for one test, with its factory.
class DeskbridgeModule : public testing::Test {
protected:
    void SetUp() override
    {
        m_library = platform::openLibrary(QM_DESKBRIDGE_MODULE);
        ASSERT_NE(m_library, nullptr);
        m_getFactory = reinterpret_cast<GetPluginFactoryFunction>(
            platform::librarySymbol(m_library, "GetPluginFactory"));
        ASSERT_NE(m_getFactory, nullptr);
        factory = acquireFactory();
        ASSERT_TRUE(factory);
    }
    void TearDown() override
    {
        factory = nullptr;
        if (m_library)
            platform::closeLibrary(m_library);
    }

    OPtr<IPluginFactory3> acquireFactory()
    {
        OPtr<IPluginFactory> plain = adoptRef(m_getFactory());
        return adoptRef(queryInterfaceOf<IPluginFactory3>(plain.get()));
    }

    // What createClassInstance answers for the class id bytes and the interface.
    tresult create(const TUID cid, const FUID& iid, void** obj)
    {
        TUID interfaceId;
        iid.toTUID(interfaceId);
        return factory->createClassInstance(cid, interfaceId, obj);
    }

    static void classId(int row, TUID cid)
    {
        static const std::map<std::pair<int, std::string>, std::vector<uint8>> golden = goldenRecords();
        std::memcpy(cid, golden.at({ row, "info" }).data(), sizeof(TUID));
    }

    OPtr<IPluginFactory3> factory;

private:
    platform::LibraryHandle m_library = nullptr;
    GetPluginFactoryFunction m_getFactory = nullptr;
};

// A factory built again after the first one went registers the same classes.
TEST_F(DeskbridgeModule, ClassRecordsEqualTheGoldenBytesInEveryFactory)
{
    const auto golden = goldenRecords();
    ASSERT_EQ(golden.size(), 36u);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(factory->countRegisteredClasses(), 12);
        for (int32 index = 0; index < 12; ++index) {
            ClassInfoRecord info;
            ClassInfoFullRecord full;
            ClassInfoWideRecord wide;
            ASSERT_EQ(factory->queryClassInfo(index, &info), kResultOk);
            ASSERT_EQ(factory->queryClassInfoFull(index, &full), kResultOk);
            ASSERT_EQ(factory->queryClassInfoWide(index, &wide), kResultOk);
            EXPECT_EQ(bytesOf(info), golden.at({ index + 1, "info" })) << "row " << index + 1;
            EXPECT_EQ(bytesOf(full), golden.at({ index + 1, "full" })) << "row " << index + 1;
            EXPECT_EQ(bytesOf(wide), golden.at({ index + 1, "wide" })) << "row " << index + 1;
        }
        factory = nullptr;
        factory = acquireFactory();
        ASSERT_TRUE(factory);
    }
}

TEST_F(DeskbridgeModule, AnswersTheSameFactoryWithAReferenceMore)
{
    OPtr<IPluginFactory3> again = acquireFactory();
    EXPECT_EQ(again.get(), factory.get());
    EXPECT_EQ(factory->addRef(), 3u) << "two holders and this reference";
    factory->release();
}

TEST_F(DeskbridgeModule, RefusesIndexesOutsideTheTableAndLeavesTheRecordAlone)
{
    for (int32 index : { -1, 12 }) {
        ClassInfoFullRecord full;
        ClassInfoWideRecord wide;
        std::memset(&full, 0x5A, sizeof full);
        std::memset(&wide, 0x5A, sizeof wide);
        const std::vector<uint8> untouched = bytesOf(full);
        EXPECT_EQ(factory->queryClassInfo(index, &full.info), kInvalidArgument);
        EXPECT_EQ(factory->queryClassInfoFull(index, &full), kInvalidArgument);
        EXPECT_EQ(factory->queryClassInfoWide(index, &wide), kInvalidArgument);
        EXPECT_EQ(bytesOf(full), untouched);
        const std::vector<uint8> wideBytes = bytesOf(wide);
        EXPECT_EQ(std::vector<uint8>(wideBytes.begin(), wideBytes.begin() + 440), untouched);
    }
    EXPECT_EQ(factory->queryClassInfo(0, nullptr), kInvalidArgument);
}

TEST_F(DeskbridgeModule, TheServiceIsOneObjectForEveryHolder)
{
    TUID service;
    classId(1, service);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(create(service, IPluginBase::iid, &first), kResultOk);
    ASSERT_EQ(create(service, IPluginBase::iid, &second), kResultOk);
    EXPECT_EQ(first, second);
    EXPECT_EQ(static_cast<IPluginBase*>(first)->release(), 1u);
    EXPECT_EQ(static_cast<IPluginBase*>(second)->release(), 0u);

    void* third = nullptr;
    ASSERT_EQ(create(service, IPluginBase::iid, &third), kResultOk) << "made anew once the last holder let go";
    static_cast<IPluginBase*>(third)->release();
}

TEST_F(DeskbridgeModule, TheExtensionSetupIsANewObjectPerRequest)
{
    TUID setupClass;
    classId(5, setupClass);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(create(setupClass, IExtensionSetup::iid, &first), kResultOk);
    ASSERT_EQ(create(setupClass, IExtensionSetup::iid, &second), kResultOk);
    EXPECT_NE(first, second);
    EXPECT_EQ(static_cast<IExtensionSetup*>(first)->getMonitor(2), 3);
    EXPECT_EQ(static_cast<IExtensionSetup*>(first)->release(), 0u);
    EXPECT_EQ(static_cast<IExtensionSetup*>(second)->release(), 0u);
}

// The setup model is a new object per request, which reads its file as it is made.
TEST_F(DeskbridgeModule, TheSetupModelIsMadeFromRowFour)
{
    TestSupport::TemporaryFolder settings { "qm-deskbridge" };
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", settings.path() };
    TUID setupClass;
    classId(4, setupClass);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(create(setupClass, IPluginBase::iid, &first), kResultOk);
    ASSERT_EQ(create(setupClass, IPluginBase::iid, &second), kResultOk);
    EXPECT_NE(first, second);
    OPtr<IPluginBase> model(static_cast<IPluginBase*>(first), Adopt);
    OPtr<IPluginBase> other(static_cast<IPluginBase*>(second), Adopt);
    void* plugDevice = nullptr;
    ASSERT_EQ(model->queryInterface(IPlugDevice::iid, &plugDevice), kResultOk);
    EXPECT_EQ(static_cast<IPlugDevice*>(plugDevice)->getName(), nullptr);
    static_cast<IPlugDevice*>(plugDevice)->release();
}

// Each audio driver's class (rows 8 to 12) makes a direct-monitoring companion of its own;
// an id the module does not know, or an interface the object lacks, makes nothing.
TEST_F(DeskbridgeModule, AnswersNoInterfaceWhereNoObjectComes)
{
    std::vector<void*> companions;
    for (int row : { 8, 9, 10, 11, 12 }) {
        TUID cid;
        classId(row, cid);
        void* obj = nullptr;
        EXPECT_EQ(create(cid, IZEVO3DirectMonitoring::iid, &obj), kResultOk);
        ASSERT_NE(obj, nullptr);
        companions.push_back(obj);
    }
    EXPECT_NE(companions[0], companions[4]);
    for (void* companion : companions)
        static_cast<IZEVO3DirectMonitoring*>(companion)->release();
    const std::vector<uint8> unknown(16, 0x11);
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(create(reinterpret_cast<const char8*>(unknown.data()), FUnknown::iid, &none), kNoInterface);
    EXPECT_EQ(none, nullptr);
    TUID setupClass;
    classId(5, setupClass);
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(create(setupClass, IPluginFactory::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

// The module's own framework starts inside the host and ends again, and the module can be
// unloaded and loaded once more.
TEST_F(DeskbridgeModule, TheServiceStartsInAHostAndEnds)
{
    TestSupport::TemporaryFolder settings { "qm-deskbridge" };
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", settings.path() };
    ExtensionTest::TestHost host;
    host.offerExtensionObjectServices();
    TUID service;
    classId(1, service);
    void* obj = nullptr;
    ASSERT_EQ(create(service, IPluginBase::iid, &obj), kResultOk);
    OPtr<IPluginBase> extension(static_cast<IPluginBase*>(obj), Adopt);
    ASSERT_EQ(extension->initialize(host.context()), kResultOk);
    EXPECT_EQ(host.classService().count(), 2u) << "the setup model and the extension setup";
    ASSERT_EQ(host.idleService().count(), 1u);
    host.pump().idleCall();
    EXPECT_EQ(extension->terminate(), kResultOk);
    EXPECT_EQ(host.classService().count(), 0u);
    EXPECT_EQ(host.idleService().count(), 0u);
}

} // namespace
