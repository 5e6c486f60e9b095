#pragma once

#include "base/modules/scripting/IScriptObject.h"
#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/object/CmObject.h"

#include <memory>

namespace Quillmark {

// The base of the objects that scripts see. Its property operations keep values in an
// optional list keyed by member id (none unless a class asks for one): integers, floats,
// copies of texts and references to objects, read back as the same kind. Without the list
// they answer kNotHandled, as do invoke and every member a class leaves to the base.
class FScriptObject : public CmObject, public IScriptObject {
    QM_CLASS(FScriptObject, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    FScriptObject() = default;
    // Copies the property list's entries.
    FScriptObject(const FScriptObject& other);
    FScriptObject& operator=(const FScriptObject&) = delete;

    // Answers IScriptObject with a reference, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new FScriptObject(*this); }

    // IScriptObject
    const FScriptClassInfo* getClassInfo() override { return nullptr; }
    int32 setProperty(int32 id, const VariantValue& value) override;
    int32 getProperty(int32 id, VariantValue& out) override;
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    // The script object behind an interface the engine passed, when its class is
    // className (compared by the name in its class description); null otherwise. No
    // reference is added.
    static FScriptObject* fromValue(const VariantValue& value, const char8* className);
    // The number a member wants: an integer or float truncated to int32, anything else 0.
    static int32 numberOf(const VariantValue* value);
    // A non-empty 8-bit text, else null.
    static const char8* textOf(const VariantValue* value);

protected:
    // Gives the object its property list.
    void keepProperties();

    // Result values: the previous content is cleared first. Texts and objects are not
    // owned by the value unless owned is set (the object's reference then passes to it).
    static void answerInteger(VariantValue& out, int64 number);
    static void answerText(VariantValue& out, const char8* text);
    static void answerText(VariantValue& out, const char16* text);
    static void answerObject(VariantValue& out, FScriptObject* object, bool owned);

private:
    std::unique_ptr<FIntIDAttributeList> m_properties;
};

} // namespace Quillmark
