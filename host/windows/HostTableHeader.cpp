/*
 * Builds a column view that keeps the scheme it is given and takes its header font from it, so the
 * scheme must not be null.
 */
#include "host/windows/HostTableHeader.h"

#include "platform/system/Assert.h"
#include "ui/views/scheme/UScheme.h"

using namespace Quillmark;

namespace hostsim {

HostTableHeader::HostTableHeader(const URect& frame, UColumnList* list, UView* owner, UScheme* scheme)
    : UColumnView(frame, list, owner)
    , m_scheme(scheme)
{
    QM_ASSERT(scheme, "a header is drawn with a scheme");
    setHeaderFont(scheme->getFont(UScheme::kColumnFont));
}

} // namespace hostsim
