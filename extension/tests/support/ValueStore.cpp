#include "extension/tests/support/ValueStore.h"

namespace ExtensionTest {

namespace {

std::string storeKey(const std::string& section, const std::string& key)
{
    return section + "/" + key;
}

} // namespace

tresult ValueStore::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostValueStore>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult ValueStore::getInt(const char8* section, const char8* key, int32* value)
{
    auto found = m_values.find(storeKey(section, key));
    if (found == m_values.end())
        return kResultFalse;
    *value = found->second;
    return kResultOk;
}

tresult ValueStore::setInt(const char8* section, const char8* key, int32 value)
{
    if (!section || !key)
        return kInvalidArgument;
    set(section, key, value);
    return kResultOk;
}

void ValueStore::set(const std::string& section, const std::string& key, int32 value)
{
    m_values[storeKey(section, key)] = value;
}

} // namespace ExtensionTest
