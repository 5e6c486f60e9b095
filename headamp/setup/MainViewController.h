#pragma once

#include "headamp/setup/PageController.h"
#include "headamp/setup/VoaSeriesViewController.h"
#include "headamp/setup/Zelk8ViewController.h"

#include "base/core/object/OPtr.h"

namespace PRAM_HWSetup {

// The root controller of the head-amp setup window: no values of its own, and its serial
// page ("PRAM_Zelk8ViewController") and stage-box page ("PRAM_VoaSeriesViewController") by
// skin controller name. Main thread only.
class MainViewController final : public PageController {
public:
    // Makes and initializes both pages, leaving out one whose initialize fails. The store is
    // not held.
    MainViewController(Quillmark::IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* store);

    // It has no values.
    Quillmark::tresult onValueChanged(Quillmark::int32, Quillmark::IValue&) override { return Quillmark::kResultFalse; }

    // The pages, null when absent.
    Zelk8ViewController* serialPage() const { return m_serialPage.get(); }
    VoaSeriesViewController* stageBoxPage() const { return m_stageBoxPage.get(); }

protected:
    Quillmark::IPlugController* findSubController(const Quillmark::char8* name) override;

private:
    // Lets both pages go after they stopped watching.
    ~MainViewController() override;

    Quillmark::OPtr<Zelk8ViewController> m_serialPage;
    Quillmark::OPtr<VoaSeriesViewController> m_stageBoxPage;
};

} // namespace PRAM_HWSetup
