#include "extension/net/NetworkSetup.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Quillmark;

// The workgroup program's changes arrive on network threads while the presence sender
// reads the identity: each change is written whole, and the file ends with the last.
TEST(NetworkSetupThreads, ChangesFromSeveralThreadsLeaveAWholeFile)
{
    TestSupport::TemporaryFolder folder;
    TestSupport::ScopedVariable configHome("XDG_CONFIG_HOME", folder.path());
    FixedInterfaceSource source;
    source.add(0x021122334455, 1);
    NetworkSetup setup(nullptr, NetworkSetup::kLumbra, source);
    HostUserSetting& current = *setup.currentSetting();

    std::thread workgroup([&] {
        for (uint64 id = 1; id <= 20; ++id)
            current.setWorkgroupId(id);
    });
    std::thread nickname([&] {
        for (uint8 letter = 'A'; letter <= 'T'; ++letter) {
            const uint8 bytes[2] = { letter, 0 };
            current.setNickname(bytes, 2);
        }
    });
    uint64 seen = 0;
    while (seen < 20) {
        uint64 now = current.workgroupId();
        EXPECT_GE(now, seen);
        seen = now;
        current.nickname();
    }
    workgroup.join();
    nickname.join();

    std::string file = folder.at("quillmark/dawSetup.xml");
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--noout", file }, {}, "/"), 0);
    NetworkSetup reread(nullptr, NetworkSetup::kLumbra, source);
    EXPECT_EQ(reread.currentSetting()->workgroupId(), 20u);
    EXPECT_EQ(reread.currentSetting()->nickname()[0], 'T');
}
