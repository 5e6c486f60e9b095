#pragma once

#include "base/core/object/IPtr.h"
#include "ui/application/lists/UColumnView.h"

namespace Quillmark {
class UScheme;
}

namespace hostsim {

// The column header of a titled table in a host window, drawn with the host's scheme: the
// host has no application whose scheme the views would find. Shares the scheme; main
// thread only.
class HostTableHeader final : public Quillmark::UColumnView {
public:
    HostTableHeader(const Quillmark::URect& frame, Quillmark::UColumnList* list, Quillmark::UView* owner,
        Quillmark::UScheme* scheme);

    Quillmark::UScheme* getScheme() override { return m_scheme.get(); }

private:
    Quillmark::IPtr<Quillmark::UScheme> m_scheme;
};

} // namespace hostsim
