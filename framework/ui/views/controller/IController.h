#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class CmObject;
class FMessage;
class UIElement;
class UValue;
class UView;

// What views and skin templates ask of the object they are built with: messages, the
// values controls bind to, named conditions, objects and sub-controllers, and custom
// views. The operations keep this order.
class IController : public FUnknown {
public:
    static constexpr FUID iid { 0x6E24E18C, 0x10454D1C, 0xBC6FC856, 0x2AA2C42F };

    // The controller's answer to a message (its message handler's).
    virtual int32 interpret(FMessage& message) = 0;
    // The value published under name, or null; no reference is added.
    virtual UValue* findValue(const char8* name) = 0;
    virtual bool checkCondition(const char8* name) = 0;
    // The object published under name, or null; no reference is added.
    virtual CmObject* getObject(const char8* name) = 0;
    // Publishes, replaces or (object null) removes the object of name. shared: the
    // controller holds a reference of its own; otherwise it keeps the plain pointer.
    virtual bool setObject(const char8* name, CmObject* object, bool shared) = 0;
    // The controller published under name, which skin templates build parts with, or
    // null; no reference is added.
    virtual IController* getSubController(const char8* name) = 0;
    // A view the controller builds itself for a template element, or null.
    [[nodiscard]] virtual UView* createView(UIElement* element) = 0;
    // The view to use for a view built from element: by default view itself.
    virtual UView* verifyView(UView* view, UIElement*) { return view; }
    // Told when a template has built view; the default does nothing.
    virtual void viewCreated(UView*, UIElement*) { }

protected:
    ~IController() = default;
};

} // namespace Quillmark
