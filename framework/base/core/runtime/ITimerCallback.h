#pragma once

namespace Quillmark {

class Timer;

// Receives the ticks of a Timer.
class ITimerCallback {
public:
    virtual void onTimer(Timer* timer) = 0;

protected:
    ~ITimerCallback() = default;
};

} // namespace Quillmark
