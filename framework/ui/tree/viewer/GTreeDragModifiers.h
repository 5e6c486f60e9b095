#pragma once

#include "ui/views/dragdrop/IDragModifiers.h"

namespace Quillmark {

// The drag keys of a tree viewer's drag: a copy when exactly the copy modifier keys are
// held, the move keys when exactly the move modifier keys are (the drag package asks the
// latter as its constrain keys, which a tree drag without an axis never uses).
class GTreeDragModifiers : public IDragModifiers {
public:
    GTreeDragModifiers(int32 copyModifier, int32 moveModifier)
        : m_copyModifier(copyModifier)
        , m_moveModifier(moveModifier)
    {
    }

    bool isCopyKey(int32 modifiers) override { return modifiers == m_copyModifier; }
    bool isConstrainKey(int32 modifiers) override { return isMoveKey(modifiers); }
    bool isMoveKey(int32 modifiers) const { return modifiers == m_moveModifier; }

private:
    int32 m_copyModifier;
    int32 m_moveModifier;
};

} // namespace Quillmark
