#pragma once

#include "ui/views/dragdrop/IDragModifiers.h"

namespace Quillmark {

// The select tool's drag keys, the "Drag & Drop" combinations as they were when the drag
// began: a copy when a key of "Copy" or of "Shared Copy" is held, constrained when every key
// of "Constraint Direction" is. A combination 0 never matches.
class GSelectToolDragModifiers : public IDragModifiers {
public:
    GSelectToolDragModifiers(int32 copy, int32 sharedCopy, int32 constraint);

    bool isCopyKey(int32 modifiers) override { return isCopy(modifiers); }
    bool isConstrainKey(int32 modifiers) override { return isConstrained(modifiers); }
    bool isCopy(int32 modifiers) const;
    bool isConstrained(int32 modifiers) const;

private:
    int32 m_copy;
    int32 m_sharedCopy;
    int32 m_constraint;
};

} // namespace Quillmark
