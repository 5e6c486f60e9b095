#include "base/modules/components/FPluginWrapper.h"

namespace Quillmark {

FPluginWrapper::FPluginWrapper(const char8* name, const FUID& iid, Callback callback)
    : m_name(name ? name : "")
    , m_iid(iid)
    , m_callback(callback)
{
}

} // namespace Quillmark
