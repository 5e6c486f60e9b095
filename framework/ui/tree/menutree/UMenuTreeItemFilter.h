#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UMenuItem;

// Decides which menu items a menu tree lets the user choose; reference counted, so that an
// informer and its copies can share one. flags carries the caller's question (0 for a
// choice by the user).
class UMenuTreeItemFilter : public CmObject {
    QM_CLASS(UMenuTreeItemFilter, CmObject)
public:
    virtual bool accept(UMenuItem& item, int32 flags) = 0;
};

} // namespace Quillmark
