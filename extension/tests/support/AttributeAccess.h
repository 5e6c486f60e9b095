#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostAttributeAccess.h"

#include <map>
#include <string>
#include <utility>

namespace ExtensionTest {

using namespace Quillmark;

// The host's attributes of containers: integers by container (no reference held) and key.
class AttributeAccess : public FObject, public IHostAttributeAccess {
    QM_REFCOUNT_METHODS(FObject)
public:
    using Key = std::pair<FUnknown*, std::string>;

    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult setIntAttribute(FUnknown* container, const char8* key, int32 value) override;
    // False for a key the container does not hold.
    bool getIntAttribute(FUnknown* container, const char8* key, int32* value) override;

    std::map<Key, int32> attributes;
};

} // namespace ExtensionTest
