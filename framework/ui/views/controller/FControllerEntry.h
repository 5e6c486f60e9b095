#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/controller/IController.h"

namespace Quillmark {

// A named sub-controller of an entry-list controller; it holds one reference to the
// controller, and a copy takes its own.
class FControllerEntry : public CmObject {
    QM_CLASS(FControllerEntry, CmObject)
public:
    FControllerEntry(const char8* name, IController* controller)
        : m_name(name ? name : "")
        , m_controller(controller)
    {
    }
    FControllerEntry(const FControllerEntry& other) = default;
    FControllerEntry& operator=(const FControllerEntry&) = delete;

    const String& name() const { return m_name; }
    IController* controller() const { return m_controller.get(); }

    [[nodiscard]] CmObject* clone() const override { return new FControllerEntry(*this); }

private:
    String m_name;
    IPtr<IController> m_controller;
};

} // namespace Quillmark
