#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class GManipulator;
class UPoint;

// An object attached to a manipulator that is told the manipulator's state and point at
// the start of a drag (state 1), at every step (2) and at the end (3), and draws something
// of its own meanwhile. The state is read with GManipulator::getState. Main thread only.
class GManipulationHook : public CmObject {
    QM_CLASS(GManipulationHook, CmObject)
public:
    // point in the client coordinates of the manipulator's viewer.
    virtual void update(GManipulator* manipulator, const UPoint& point) = 0;
    // The kind number that GManipulator::hasHook compares.
    virtual int32 getKind() const = 0;
};

} // namespace Quillmark
