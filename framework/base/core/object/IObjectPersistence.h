#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IAttributeTree;

// An object that can be stored and made again by class id: it names the class to create
// and writes and reads its state through an attribute tree. Each operation answers
// kResultOk on success.
class IObjectPersistence : public FUnknown {
public:
    static constexpr FUID iid { 0xBA1A4637, 0x3C9F46D0, 0xA65DBA0E, 0xB85DA829 };

    // Fills classId with the id under which the object can be created again.
    virtual tresult queryClassId(TUID classId) = 0;
    virtual tresult saveTo(IAttributeTree* attributes) = 0;
    virtual tresult loadFrom(IAttributeTree* attributes) = 0;

protected:
    ~IObjectPersistence() = default;
};

} // namespace Quillmark
