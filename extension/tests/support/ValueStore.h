#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostValueStore.h"

#include <map>
#include <string>

namespace ExtensionTest {

using namespace Quillmark;

// The host's store of named values: the integers a test sets by section and key.
class ValueStore : public FObject, public IHostValueStore {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult reserved1() override { return kNotImplemented; }
    // kResultFalse for a key that was never set.
    tresult getInt(const char8* section, const char8* key, int32* value) override;
    // kInvalidArgument for null texts.
    tresult setInt(const char8* section, const char8* key, int32 value) override;

    void set(const std::string& section, const std::string& key, int32 value);

private:
    std::map<std::string, int32> m_values;
};

} // namespace ExtensionTest
