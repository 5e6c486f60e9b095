#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/markup/FXmlObject.h"

namespace Quillmark {

// An object read from a document or stream, kept as its class name and stored state until
// somebody asks for it. The first request makes the object from its class name and
// restores its state; the stored state is dropped then, so the object is made at most
// once, and a class that cannot be made stays missing.
class FXmlInstance : public FXmlObject {
    QM_CLASS(FXmlInstance, FXmlObject)
public:
    // Takes over the caller's reference to storedState.
    FXmlInstance(uint64 key, const char8* className, FAttributes* storedState);
    // The same key, object and stored state, each shared.
    FXmlInstance(const FXmlInstance& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new FXmlInstance(*this); }

    CmObject* getObject() override;
    FAttributes* getStoredState() const override { return m_storedState; }
    bool hasClassName(const char8* className) const override;
    const String& getStoredClassName() const { return m_className; }

    // A new object of the class registered under className (or under the class id it
    // spells), accepted only when it is a CmObject; null otherwise.
    [[nodiscard]] static CmObject* createCmObject(const char8* className);
    // The stored state that object is written with, and the class name it is written
    // under: an instance's own stored state, else a new tree that the object (for an
    // instance, the object made from it) stored itself into. Null when the object refuses
    // or an instance cannot make its object.
    static IPtr<FAttributes> storedStateOf(CmObject& object, String& className);

private:
    IPtr<CmObject> m_object;
    IPtr<FAttributes> m_storedState;
    String m_className;
};

} // namespace Quillmark
