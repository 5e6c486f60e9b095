#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/views/animation/IAnimationTask.h"

namespace Quillmark {

class Rect;
class UDrawDevice;

// A frame-by-frame animation of a bitmap, run by the animation engine: each step advances
// one frame, and the step that finds the end tells the target "AnimationDone" (object
// attribute "Animation": the animation) and the animation's dependents that it changed.
// The target (not referenced) is redrawn by the steps of the kinds that draw.
//
// An animation is pending from construction until resumeIfPending starts it; it stops its
// entries when it goes, so that it can also live as a member of its owner.
class UAnimation : public CmObject, public IAnimationTask {
    QM_CLASS(UAnimation, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Bits of the flags.
    static constexpr uint16 kRepeatMask = 0x000F;
    static constexpr uint16 kPlayModeMask = 0x00F0;
    static constexpr uint16 kPlayBackward = 0x0020;
    static constexpr uint16 kPlayBackAndForth = 0x0030;
    static constexpr uint16 kStopWhenSuspended = 0x0040;
    static constexpr uint16 kDrawOption = 0x0100;
    static constexpr uint16 kHidden = 0x0200;
    static constexpr uint16 kPending = 0x1000;

    UAnimation(CmObject* target, int32 interval);
    // The same flags, interval and target.
    UAnimation(const UAnimation& other);
    UAnimation& operator=(const UAnimation&) = delete;
    ~UAnimation() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UAnimation(*this); }

    // Draws the current picture from source into destination; false leaves the drawing to
    // the caller. The base draws nothing.
    virtual bool draw(UDrawDevice& device, const Rect& source, const Rect& destination);
    // Prepares the first step; false when the animation cannot run.
    virtual bool start() { return true; }
    // One step; false when finished.
    virtual bool advance() { return false; }

    bool animationStep(uint32 elapsed) override;

    // Starts a pending animation that is ready; true when it runs.
    bool resumeIfPending();
    // A running animation marked pending ends at the end of its current pass.
    void setPending() { m_flags |= kPending; }
    bool isPending() const { return (m_flags & kPending) != 0; }
    void setMode(int32 mode) { m_flags = uint16((m_flags & ~kRepeatMask) | (mode & kRepeatMask)); }
    int32 getMode() const { return m_flags & kRepeatMask; }
    void setPlayMode(int32 mode) { m_flags = uint16((m_flags & ~kPlayModeMask) | (mode & kPlayModeMask)); }
    int32 getPlayMode() const { return m_flags & kPlayModeMask; }
    uint16 getFlags() const { return m_flags; }
    void setFlags(uint16 bits, bool on) { m_flags = on ? uint16(m_flags | bits) : uint16(m_flags & ~bits); }
    int32 getInterval() const { return m_interval; }
    CmObject* getTarget() const { return m_target; }

protected:
    // A target view is invalidated and, with updateNow, its window redrawn at once.
    void invalidateTarget(bool updateNow);

private:
    void tellDone();

    uint16 m_flags = kPending;
    int32 m_interval;
    CmObject* m_target;
};

} // namespace Quillmark
