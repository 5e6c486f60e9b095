/*
 * Makes one scheme at construction and passes it to each header it builds, so the headers look
 * alike.
 */
#include "host/windows/HostTableHeaders.h"

#include "host/windows/HostTableHeader.h"

#include "ui/views/scheme/UScheme.h"

using namespace Quillmark;

namespace hostsim {

HostTableHeaders::HostTableHeaders()
    : m_scheme(adoptRef(new UScheme))
{
}

HostTableHeaders::~HostTableHeaders() = default;

OPtr<UView> HostTableHeaders::makeHeader(const URect& frame, UColumnList* list, UView* owner)
{
    return adoptRef<UView>(new HostTableHeader(frame, list, owner, m_scheme.get()));
}

void HostTableHeaders::setHeaderColumns(UView* header, UColumnList* list)
{
    // The view may be of another type; the cast then gives null and the view keeps its columns.
    if (auto* table = dynamic_cast<HostTableHeader*>(header))
        table->setColumnList(list);
}

} // namespace hostsim
