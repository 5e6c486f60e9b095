#pragma once

#include "base/core/object/FObject.h"

// What changed in the host project, as the project model tells its observers. The model
// builds each one on its stack for the observers' calls; an observer uses it during the
// call only. The two fields of the base are 0 as the model builds them.
class KIV_Notification : public Quillmark::FObject {
    QM_CLASS(KIV_Notification, FObject)
public:
    void* pointer = nullptr;
    Quillmark::int32 value = 0;

protected:
    KIV_Notification() = default;
};
