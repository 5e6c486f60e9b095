#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// One entry of the component registry's view list: objects of the class className offer,
// in the view category category, a view that creator makes. Created by its class name it
// has empty texts and no creator.
class FViewComponent : public CmObject {
    QM_CMOBJECT_CLASS(FViewComponent, CmObject)
public:
    // Makes the view for object with the caller's argument; null for none.
    using Creator = OPtr<FObject> (*)(FObject* object, FUnknown* argument);

    FViewComponent() = default;
    FViewComponent(const char8* className, const char8* category, Creator creator);
    FViewComponent(const FViewComponent& other) = default;
    FViewComponent& operator=(const FViewComponent&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new FViewComponent(*this); }

    const String& getViewClassName() const { return m_className; }
    const String& getCategory() const { return m_category; }
    Creator getCreator() const { return m_creator; }
    // The creator's view, or null without a creator.
    OPtr<FObject> create(FObject* object, FUnknown* argument) const;

private:
    String m_className;
    String m_category;
    Creator m_creator = nullptr;
};

} // namespace Quillmark
