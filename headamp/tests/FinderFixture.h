#pragma once
#include "FakeDante.h"
#include "HeadAmpProcess.h"

#include "headamp/ScpDeviceFinder.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/HostRunLoopAttachment.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// What the device finder's tests share: a simulated host whose run loop serves the messages
// the finder and its clients post, the fake Dante handler the finder reads its ports from,
// the finder, and the sim_stagebox that a test starts as its box.
class FinderFixture : public ::testing::Test {
protected:
    void SetUp() override { Quillmark::HostRunLoopAttachment::attach(context()); }
    void TearDown() override
    {
        dropFinder();
        Quillmark::HostRunLoopAttachment::detach();
    }
    Quillmark::IHostServiceDirectory* context() { return static_cast<Quillmark::IHostServiceDirectory*>(&host.context()); }
    // A finder of the host with the fake Dante handler; not started.
    void makeFinder() { finder = Quillmark::adoptRef(new PRAM::ScpDeviceFinder(context(), &dante)); }
    // Destroys the finder and serves what its clients posted until the host is quiet.
    void dropFinder()
    {
        finder = nullptr;
        pumpUntil([&] { return host.pump() == 0; }, 3000);
    }
    template<class Condition>
    bool pumpUntil(Condition condition, int milliseconds)
    {
        const auto end = HeadAmpProcess::Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (HeadAmpProcess::Clock::now() > end)
                return false;
            host.pump();
            Quillmark::FMessenger::instance()->dispatchMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void pumpFor(int milliseconds)
    {
        pumpUntil([] { return false; }, milliseconds);
    }
    // How many of the box's lines are text, or start with it.
    std::size_t boxLines(const std::string& text)
    {
        return countBoxLines([&](const std::string& line) { return line == text; });
    }
    std::size_t boxLinesStarting(const std::string& prefix)
    {
        return countBoxLines([&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    hostsim::Host host;
    FakeDante dante;
    Quillmark::OPtr<PRAM::ScpDeviceFinder> finder;
    std::unique_ptr<HeadAmpProcess> box;

private:
    template<class Match>
    std::size_t countBoxLines(Match match)
    {
        const std::vector<HeadAmpProcess::Line> lines = box->lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return match(line.text); }));
    }
};
