/*
 * Sets the state from the wanted answer and installs the embedded handler that reads it back.
 */
#include "ui/tree/manipulators/GNullManipulator.h"

namespace Quillmark {

GNullManipulator::GNullManipulator(bool answer)
{
    setState(answer ? kStart : kIdle);
    setOptions(answer ? kTellsController : 0);
    setFinishHandler(&m_answer);
}

GNullManipulator::GNullManipulator(const GNullManipulator& other)
    : GManipulator(other)
{
    // The base copied a pointer to the handler inside other, which would dangle once other is
    // destroyed.
    setFinishHandler(&m_answer);
}

} // namespace Quillmark
