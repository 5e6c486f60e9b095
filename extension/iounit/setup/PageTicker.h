#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

#include <functional>

namespace Quillmark {
class UTimer;
}

namespace RUX_HardwareSetup {

// A tick of an I/O rack page: runs tick every interval on the main thread's timer until it
// goes (the pages run their refresh, flushes and polls on it). Made and owned by one page;
// main thread only.
class PageTicker final : public Quillmark::CmObject {
public:
    PageTicker(Quillmark::int32 milliseconds, std::function<void()> tick);
    ~PageTicker() override;
    PageTicker(const PageTicker&) = delete;
    PageTicker& operator=(const PageTicker&) = delete;

    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    std::function<void()> m_tick;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
};

} // namespace RUX_HardwareSetup
