#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/lists/IColumnHeaderMaker.h"

namespace Quillmark {
class UScheme;
}

namespace hostsim {

// What an application gives the titled tables of its windows, for the host's windows: a
// header over the columns (HostTableHeader), drawn with the framework's default scheme.
// Installed by the window service while no other maker is; main thread only.
class HostTableHeaders final : public Quillmark::IColumnHeaderMaker {
public:
    HostTableHeaders();
    ~HostTableHeaders();
    HostTableHeaders(const HostTableHeaders&) = delete;
    HostTableHeaders& operator=(const HostTableHeaders&) = delete;

    Quillmark::OPtr<Quillmark::UView> makeHeader(const Quillmark::URect& frame, Quillmark::UColumnList* list,
        Quillmark::UView* owner) override;
    void setHeaderColumns(Quillmark::UView* header, Quillmark::UColumnList* list) override;

private:
    Quillmark::OPtr<Quillmark::UScheme> m_scheme;
};

} // namespace hostsim
