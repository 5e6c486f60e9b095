#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

#include <functional>

namespace Quillmark {
class UTimer;
}

namespace RUX_HardwareSetup {

// The tick of an attenuation and delay page: runs tick every interval on the main thread's
// timer until it goes (the monitor rows flush their pending levels on it, the page runs
// its refresh). Made and owned by one page; main thread only.
class AttDelayTicker final : public Quillmark::CmObject {
public:
    AttDelayTicker(Quillmark::int32 milliseconds, std::function<void()> tick);
    ~AttDelayTicker() override;
    AttDelayTicker(const AttDelayTicker&) = delete;
    AttDelayTicker& operator=(const AttDelayTicker&) = delete;

    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    std::function<void()> m_tick;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
};

} // namespace RUX_HardwareSetup
