#pragma once

namespace PRAM {

// Told by the serial port's thread on every turn.
class COMPortThreadObserver {
public:
    virtual void onPoll() = 0;

protected:
    ~COMPortThreadObserver() = default;
};

} // namespace PRAM
