#pragma once

#include "ui/tree/manipulators/GManipulator.h"
#include "ui/tree/manipulators/IManipulationHandler.h"

namespace Quillmark {

// The manipulator of a press that drags nothing (a click, a double click, the start of a
// drag and drop): it completes at once and finishes with the answer it was made with, which
// its own embedded finish handler also gives, so the viewer's driver gets it without
// calling finish.
class GNullManipulator : public GManipulator {
    QM_CLASS(GNullManipulator, GManipulator)
public:
    // State 1 and option kTellsController for true, state 0 and no options for false.
    explicit GNullManipulator(bool answer);
    // Points at its own embedded handler.
    GNullManipulator(const GNullManipulator& other);
    GNullManipulator& operator=(const GNullManipulator&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GNullManipulator(*this); }

    bool track() override { return true; }
    bool finish() override { return getState() > kIdle; }
    bool modifiesObjects() override { return false; }

private:
    struct Answer : IManipulationHandler {
        bool perform(GManipulator* manipulator) override { return manipulator->getState() > kIdle; }
    };

    Answer m_answer;
};

} // namespace Quillmark
