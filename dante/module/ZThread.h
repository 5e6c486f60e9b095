#pragma once

#include "base/core/thread/FThread.h"

// A worker thread that runs one member operation of its owner.
template<class Owner>
class ZThread final : public Quillmark::FThread {
public:
    using Loop = void (Owner::*)();

    ZThread(Owner* owner, Loop loop)
        : FThread("FThread")
        , m_owner(owner)
        , m_loop(loop)
    {
    }

    Quillmark::uint32 run() override
    {
        if (m_owner && m_loop)
            (m_owner->*m_loop)();
        return 0;
    }

private:
    Owner* m_owner;
    Loop m_loop;
};
