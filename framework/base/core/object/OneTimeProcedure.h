#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// A named function that a framework part registers while the module starts, to be run once
// when the application starts (an init procedure) or ends (a term procedure). Procedures of
// a list run by ascending order value, those of equal order in registration order.
//
// Records are static objects; the lists point to them. Nothing here is locked: the
// application runs the lists on the thread that starts and ends it.
class OneTimeProcedure {
public:
    // Answers false for a failure; it receives its own record.
    using Procedure = bool (*)(OneTimeProcedure& record);

    // Enters the record into the init list (isInit) or the term list.
    OneTimeProcedure(bool isInit, Procedure procedure, const char8* name, uint32 order);

    OneTimeProcedure(const OneTimeProcedure&) = delete;
    OneTimeProcedure& operator=(const OneTimeProcedure&) = delete;

    const char8* name() const { return m_name; }
    uint32 order() const { return m_order; }

    // Runs the queued init procedures up to maxOrder; those of a higher order stay queued
    // for a later call. A procedure that fails ends the run with false and drops the rest.
    static bool runInit(uint32 maxOrder);
    // Runs every term procedure, provided runInit was called before, and empties the term
    // list. Always true.
    static bool runTerm();
    // Empties both lists without running anything.
    static void terminateAll();

private:
    const char8* m_name;
    uint32 m_order;
    Procedure m_procedure;
};

} // namespace Quillmark
