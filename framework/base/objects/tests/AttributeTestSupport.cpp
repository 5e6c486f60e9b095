/*
 * Registers TestShape under its name and moves its sizes, label and optional partner in and out of
 * an FAttributes.
 */
#include "AttributeTestSupport.h"

#include "base/objects/attributes/FAttributes.h"

namespace Quillmark::Test {

QM_REGISTER_CLASS(TestShape, &CmObject::metaClassRecord);

MetaClass RenamedShape::metaClassRecord { "RenamedShape",
    []() -> FUnknown* { return static_cast<FObject*>(new RenamedShape); }, nullptr,
    &TestShape::metaClassRecord };

bool TestShape::storeAttributes(FAttributes& attributes)
{
    if (refuse)
        return false;
    attributes.setInt64("width", width);
    attributes.setInt64("height", height);
    attributes.setString("label", label, false);
    return attributes.setObjectIfAny("partner", partner, false);
}

bool TestShape::restoreAttributes(FAttributes& attributes)
{
    // Both sizes are required. A missing label or partner still counts as restored.
    if (!attributes.getInt64("width", width) || !attributes.getInt64("height", height))
        return false;
    attributes.getString("label", label);
    // getObject hands over a reference, so adoptRef takes it without adding one.
    partner = adoptRef(attributes.getObject("partner", nullptr));
    return true;
}

} // namespace Quillmark::Test
