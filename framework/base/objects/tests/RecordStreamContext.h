#pragma once

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"

#include <vector>

namespace Quillmark {

// An object stream for tests: a record is the object's class name in the string form
// (empty for a null object) and then the object's own stream form; records are read back
// through the class registry. It keeps the share flag of every write.
class RecordStreamContext : public CmStreamContext {
public:
    using CmStreamContext::CmStreamContext;

    CmObject* readObject(const char8* baseClass, bool) override
    {
        String name;
        if (mode() != 0 || !readStringFromStreamer(name, *this)) {
            setError(kObjectReadError, baseClass);
            return nullptr;
        }
        if (name.isEmpty())
            return nullptr;
        OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(name.narrowText()));
        OPtr<FObject> object = adoptRef(queryInterfaceOf<FObject>(made));
        if (!object || !object->isTypeOf(baseClass, true)) {
            setError(kObjectReadError, name.narrowText());
            return nullptr;
        }
        auto* record = static_cast<CmObject*>(object.get());
        if (!record->readFromStream(*this)) {
            setError(kObjectReadError, name.narrowText());
            return nullptr;
        }
        record->addRef();
        return record;
    }

    bool writeObject(CmObject* object, bool share) override
    {
        shares.push_back(share);
        const char8* name = object ? object->getClassName() : "";
        if (!writeText8ToStreamer(*stream(), name, -1)
            || (object && !object->writeToStream(*this))) {
            setError(kStreamError, name);
            return false;
        }
        return true;
    }

    std::vector<bool> shares;
};

} // namespace Quillmark
