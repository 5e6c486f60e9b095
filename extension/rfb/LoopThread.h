#pragma once

#include "base/core/thread/FThread.h"

#include <functional>

namespace Quillmark::RFB {

// A thread of the framebuffer server that runs one loop. A detached one deletes itself
// when its loop returns, for loops whose owner does not wait for them.
class LoopThread : public FThread {
public:
    enum class Ending { kJoined,
        kDetached };

    LoopThread(const char8* name, std::function<void()> loop, Ending ending = Ending::kJoined)
        : FThread(name)
        , m_loop(std::move(loop))
        , m_ending(ending)
    {
    }

    uint32 run() override
    {
        m_loop();
        if (m_ending == Ending::kDetached)
            delete this;
        return 0;
    }

private:
    std::function<void()> m_loop;
    Ending m_ending;
};

} // namespace Quillmark::RFB
