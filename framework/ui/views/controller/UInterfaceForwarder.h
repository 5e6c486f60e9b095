#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/controller/IController.h"

namespace Quillmark {

// A base for objects that answer the controller interface by passing every call to an
// inner controller (one reference, may be null). Without one the calls answer 0, false or
// null, and verifyView hands the view back. A subclass owns the reference counting of the
// object it is part of.
class UInterfaceForwarder : public IController {
public:
    UInterfaceForwarder() = default;
    explicit UInterfaceForwarder(IController* inner)
        : m_inner(inner)
    {
    }
    UInterfaceForwarder(const UInterfaceForwarder&) = default;
    UInterfaceForwarder& operator=(const UInterfaceForwarder&) = default;

    // FUnknown and IController with this face (a reference added); other ids go to the
    // inner controller, and without one the answer is kNoInterface with a null pointer.
    tresult queryInterface(const FUID& iid, void** obj) override;

    int32 interpret(FMessage& message) override;
    UValue* findValue(const char8* name) override;
    bool checkCondition(const char8* name) override;
    CmObject* getObject(const char8* name) override;
    bool setObject(const char8* name, CmObject* object, bool shared) override;
    IController* getSubController(const char8* name) override;
    [[nodiscard]] UView* createView(UIElement* element) override;
    UView* verifyView(UView* view, UIElement* element) override;
    void viewCreated(UView* view, UIElement* element) override;

    // Lets go of the old inner controller and holds inner.
    void setInner(IController* inner) { m_inner = inner; }
    IController* getInner() const { return m_inner; }

protected:
    ~UInterfaceForwarder() = default;

private:
    IPtr<IController> m_inner;
};

} // namespace Quillmark
