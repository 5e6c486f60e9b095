#pragma once

#include "extension/setup/JMU_KeyPageController.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/OPtr.h"

#include <vector>

namespace JMU_HardwareSetup {

// A tab of the master window that holds key pages: it makes its pages, hands them to the
// skin engine under their skin controller names and reloads them after a settings file
// was loaded. Its own values, when a kind has any, are the kind's; the edit and
// communication tabs have none and take every change as handled. Main thread only.
class KeyPageContainer : public SetupController {
public:
    // A page of a container: its skin controller name, its design and its bank index.
    struct PageRow {
        const Quillmark::char8* controllerName;
        const KeyPageKind* kind;
        Quillmark::int32 bankIndex;
    };

    // The pages of the edit tab and of the communication tab.
    static const std::vector<PageRow> kEditPages;
    static const std::vector<PageRow> kCommunicationPages;

    // workgroup and hostProduct are the main view controller's.
    KeyPageContainer(Quillmark::IHostServiceDirectory* hostContext, bool workgroup, Quillmark::uint16 hostProduct,
        const std::vector<PageRow>& pages);

    // Makes and initializes the pages not made yet; always kResultOk.
    virtual Quillmark::tresult initialize();
    void reloadPages() const;

    // The page of the name, or null.
    KeyPageController* page(const Quillmark::char8* controllerName) const;

    Quillmark::tresult onValueChanged(Quillmark::int32, Quillmark::IValue&) override { return Quillmark::kResultOk; }

protected:
    ~KeyPageContainer() override = default;

    Quillmark::IPlugController* findSubController(const Quillmark::char8* name) override { return page(name); }
    // Makes and initializes one page, kept when its initialize succeeds.
    void makePage(const PageRow& row);

    bool isWorkgroup() const { return m_workgroup; }
    Quillmark::uint16 hostProduct() const { return m_hostProduct; }

private:
    struct Page {
        const Quillmark::char8* controllerName;
        Quillmark::OPtr<KeyPageController> controller;
    };

    const bool m_workgroup;
    const Quillmark::uint16 m_hostProduct;
    const std::vector<PageRow>& m_pageRows;
    std::vector<Page> m_pages;
};

} // namespace JMU_HardwareSetup
