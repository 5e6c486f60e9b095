#include "base/core/object/OneTimeProcedure.h"

#include "base/core/templates/TOrderedArray.h"

#include <memory>

namespace Quillmark {

namespace {

// An entry of a procedure list, ordered by the record's order value.
struct OneTimeProcedureSorter {
    OneTimeProcedure* procedure = nullptr;

    bool operator==(const OneTimeProcedureSorter&) const = default;
    bool operator<(const OneTimeProcedureSorter& other) const
    {
        return procedure->order() < other.procedure->order();
    }
};

using ProcedureList = TOrderedArray<OneTimeProcedureSorter>;

// Constant-initialised, so records constructed by other files' static initialisers find
// them ready; each list is made on its first registration.
std::unique_ptr<ProcedureList> initList;
std::unique_ptr<ProcedureList> termList;
bool initStarted = false;

} // namespace

OneTimeProcedure::OneTimeProcedure(bool isInit, Procedure procedure, const char8* name,
    uint32 order)
    : m_name(name)
    , m_order(order)
    , m_procedure(procedure)
{
    std::unique_ptr<ProcedureList>& list = isInit ? initList : termList;
    if (!list)
        list = std::make_unique<ProcedureList>(0, 10);
    list->add({ this });
}

bool OneTimeProcedure::runInit(uint32 maxOrder)
{
    initStarted = true;
    if (!initList)
        return true;
    for (int32 i = 0; i < initList->count(); ++i) {
        OneTimeProcedure* record = initList->at(i).procedure;
        if (record->m_order > maxOrder) {
            while (i-- > 0)
                initList->removeAt(0);
            return true;
        }
        if (!record->m_procedure(*record)) {
            initList.reset();
            return false;
        }
    }
    initList.reset();
    return true;
}

bool OneTimeProcedure::runTerm()
{
    std::unique_ptr<ProcedureList> list = std::move(termList);
    if (!list || !initStarted)
        return true;
    for (int32 i = 0; i < list->count(); ++i) {
        OneTimeProcedure* record = list->at(i).procedure;
        record->m_procedure(*record);
    }
    return true;
}

void OneTimeProcedure::terminateAll()
{
    initList.reset();
    termList.reset();
}

} // namespace Quillmark
