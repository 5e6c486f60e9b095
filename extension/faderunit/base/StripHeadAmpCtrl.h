#pragma once

#include "extension/device/KIV_HeadAmpRemoteCtrl.h"

#include "base/core/object/IPtr.h"

#include <array>

namespace Quillmark {
class CmObject;
class IDependent;
class IHostServiceDirectory;
class IUpdateHandler;
} // namespace Quillmark

namespace JLU {

// The head-amp control of a strip's multi-function button or knob. Besides the preamps of
// the channel it follows, it puts its owner into the head-amp accessor manager's message
// group (which reports preamp changes) once a binding follows a channel, and has the owner
// watch the accessor's change and assignment signals while knob function 1 is bound.
//
// Rules of use: the owner makes it in its attach, as the group member and the watcher (both
// outlive the control); calls follow when a binding needs the head amps, watchSignals when
// it binds knob function 1, isSignal for its dependency notifications and release whenever
// it unbinds, last before the control goes. Main thread only.
class StripHeadAmpCtrl final : public KIV::KIV_HeadAmpRemoteCtrl {
public:
    // What the source offers in place of a row's trim: the trim of a serial head amp, the
    // gain compensation of a stage box, or nothing.
    enum RowKind : Quillmark::int32 { kNoRow,
        kTrimRow,
        kCompensationRow };

    // updateHandler may be null: nothing is watched then.
    StripHeadAmpCtrl(Quillmark::IHostServiceDirectory* hostContext, Quillmark::CmObject* member,
        Quillmark::IUpdateHandler* updateHandler, Quillmark::IDependent* watcher);
    ~StripHeadAmpCtrl() override;

    // Follows channel (null: nothing) and joins the message group once.
    void follow(Quillmark::TrackMixer::IMixerObject* channel);
    // The accessor's two signals, watched (nothing without an accessor).
    void watchSignals();
    bool isSignal(Quillmark::FUnknown* changed) const;
    // Stops watching the signals, leaves the message group and follows no channel.
    void release();
    RowKind rowKind() const;

private:
    void unwatchSignals();
    void leave();

    Quillmark::CmObject* m_member;
    Quillmark::IUpdateHandler* m_updateHandler;
    Quillmark::IDependent* m_watcher;
    std::array<Quillmark::IPtr<Quillmark::IValue>, 2> m_signals;
    bool m_inGroup = false;
};

} // namespace JLU
