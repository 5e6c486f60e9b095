#include "base/core/object/OneTimeProcedure.h"
#include "ui/controls/modifiers/GEditModifierPool.h"
#include "ui/controls/modifiers/GEditModifiers.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/input/UKeyCode.h"

#include <new>

namespace Quillmark {

namespace {

// Registers the controls' reset click (Ctrl by default) in the global pool and lets every
// control read it from there.
bool installResetModifier(OneTimeProcedure&)
{
    GEditModifierPool& pool = GEditModifierPool::global();
    GEditModifiers* controls = pool.find(UControl::kResetModifierSet);
    if (!controls) {
        controls = new (std::nothrow) GEditModifiers(UControl::kResetModifierSet);
        if (!controls)
            return false;
        pool.add(controls);
    }
    controls->addAction(UControl::kResetModifierEntry, UKeyCode::kCtrl);
    UControl::setModifierLookup(GEditModifierPool::lookup);
    return true;
}

bool removeResetModifier(OneTimeProcedure&)
{
    UControl::setModifierLookup(nullptr);
    return true;
}

OneTimeProcedure resetModifierInstall { true, installResetModifier, "UControl", 50 };
OneTimeProcedure resetModifierRemoval { false, removeResetModifier, "UControl", 50 };

} // namespace

} // namespace Quillmark
