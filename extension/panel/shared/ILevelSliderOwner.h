#pragma once

// The Channel page as its output-level slider reaches it: while the slider is open every
// channel page of the container shows the channel level on the eighth knob.
class ILevelSliderOwner {
public:
    // The opening slide has ended: every page that does not show the level on knob 8 yet
    // takes it up, and an active page refreshes its knob slot and is redrawn.
    virtual void levelSliderOpened() = 0;
    // The closing slide begins: every page that shows the level on knob 8 drops it, and an
    // active page refreshes its knob slot.
    virtual void levelSliderClosing() = 0;

protected:
    ~ILevelSliderOwner() = default;
};
