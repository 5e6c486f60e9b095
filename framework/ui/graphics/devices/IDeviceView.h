#pragma once

namespace Quillmark {

class UDrawDevice;

// The view that a draw device draws for, as the device sees it: an offscreen device links
// itself to the view it renders while it lives, so that the view's subtree draws on it.
// Views implement it.
class IDeviceView {
public:
    // link true: the view draws its subtree on device until told false; false forgets
    // whatever device the view has linked. No reference is kept.
    virtual void linkDrawDevice(UDrawDevice* device, bool link) = 0;

protected:
    ~IDeviceView() = default;
};

} // namespace Quillmark
