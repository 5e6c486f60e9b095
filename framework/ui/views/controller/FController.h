#pragma once

#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controller/IValueProvider.h"

namespace Quillmark {

// The base of the UI controllers that skin templates, windows and pages are built with.
// It keeps named objects and answers every other question with none; subclasses publish
// values, conditions and custom views.
class FController : public CmObject, public IController, public IValueProvider {
    QM_CLASS(FController, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    FController() = default;
    // Copies the named objects, except those marked not to be copied.
    FController(const FController& other);
    FController& operator=(const FController&) = delete;
    // Tells its dependents UValue::kDestroyed as it goes, so that what is kept per
    // controller can be dropped, and forgets them with its queued changes.
    ~FController() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new FController(*this); }

    // IController
    int32 interpret(FMessage& message) override { return handleMessage(message); }
    UValue* findValue(const char8*) override { return nullptr; }
    bool checkCondition(const char8*) override { return false; }
    CmObject* getObject(const char8* name) override;
    bool setObject(const char8* name, CmObject* object, bool shared) override;
    IController* getSubController(const char8*) override { return nullptr; }
    [[nodiscard]] UView* createView(UIElement*) override { return nullptr; }

    // IValueProvider: the interface of the value findValue answers.
    IValue* getValue(const char8* name) override;

protected:
    // The named objects, for subclasses that keep further entries beside them.
    FStringIDAttributeList& objects() { return m_objects; }

private:
    FStringIDAttributeList m_objects;
};

} // namespace Quillmark
