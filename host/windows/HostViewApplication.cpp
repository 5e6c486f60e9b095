#include "host/windows/HostViewApplication.h"

#include "ui/views/controls/PlatformControls.h"
#include "ui/views/scheme/UScheme.h"

using namespace Quillmark;

namespace hostsim {

HostViewApplication::HostViewApplication()
    : m_scheme(adoptRef(new UScheme))
    , m_installed(!viewApplication())
{
    if (!m_installed)
        return;
    setViewApplication(this);
    installStandardControls();
}

HostViewApplication::~HostViewApplication()
{
    if (!m_installed)
        return;
    removeStandardControls();
    if (viewApplication() == this)
        setViewApplication(nullptr);
}

UScheme* HostViewApplication::getCurrentScheme()
{
    return UScheme::resolve(m_scheme.get());
}

} // namespace hostsim
