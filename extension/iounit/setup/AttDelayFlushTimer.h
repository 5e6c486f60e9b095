#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

#include <functional>

namespace Quillmark {
class UTimer;
}

namespace RUX_HardwareSetup {

// The 200 ms tick of a monitor page, on which the page's pending attenuations and delays go
// to the racks: runs flush on every tick of its main-thread timer until it goes. Made and
// owned by one page; main thread only.
class AttDelayFlushTimer final : public Quillmark::CmObject {
public:
    static constexpr Quillmark::int32 kIntervalMs = 200;

    explicit AttDelayFlushTimer(std::function<void()> flush);
    ~AttDelayFlushTimer() override;
    AttDelayFlushTimer(const AttDelayFlushTimer&) = delete;
    AttDelayFlushTimer& operator=(const AttDelayFlushTimer&) = delete;

    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    std::function<void()> m_flush;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
};

} // namespace RUX_HardwareSetup
