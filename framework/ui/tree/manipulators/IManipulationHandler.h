#pragma once

namespace Quillmark {

class GManipulator;

// Finishes a manipulation in place of the manipulator's own finish: the viewer's driver asks
// it first when the drag completed. Not owned by the manipulator that names it.
class IManipulationHandler {
public:
    virtual bool perform(GManipulator* manipulator) = 0;

protected:
    ~IManipulationHandler() = default;
};

} // namespace Quillmark
