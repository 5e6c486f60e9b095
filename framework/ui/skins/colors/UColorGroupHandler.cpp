/*
 * Builds the list of colour shifts a skin allows and hands it out through IColorTransformProvider.
 * At application start the init procedure creates the handler, picks a preferences pool and calls
 * loadTransforms, which makes one transform per declared group and lets takeShift set its current
 * shift. Callers then reach the handler through instance() and read the transforms by index. The
 * constructor sets the process-wide pointer and the destructor clears it, so the pointer itself
 * never needs a separate reset.
 */
#include "ui/skins/colors/UColorGroupHandler.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UPropertyCollection.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

namespace {

UColorGroupHandler* theColorGroupHandler = nullptr;

constexpr char8 kTransformsCollection[] = "ColorTransforms";
// The version of the preferences section.
constexpr int32 kSectionVersion = 0;

// The property of collection read as its first decimal number; fallback when it is missing.
int32 colorProperty(const UPropertyCollection* collection, const char8* name, int32 fallback)
{
    // The fallback covers a group without a collection of its own as well as one whose collection
    // lacks the property.
    return collection ? collection->getPropertyInt(name, fallback, 0) : fallback;
}

} // namespace

// The application's handler: made and filled once the skin is loaded, released at the end.
struct ColorGroupHandlerProcedures {
    // The struct stands outside the unnamed namespaces because the handler names it as a friend,
    // which is what lets start set m_privatePool.
    static bool start(OneTimeProcedure&)
    {
        // The process-wide pointer holds the reference until the term procedure.
        auto* handler = new UColorGroupHandler;
        // Without a holder, a description or the transforms collection the handler still exists
        // but stays empty, and the settings file is not read.
        UIWizard* holder = UIWizard::current();
        const UIDescription* description = holder ? holder->findDescription() : nullptr;
        if (description && description->getPropertyCollection(kTransformsCollection)) {
            OPtr<FDefaultPool> pool = adoptRef(new FDefaultPool);
            if (FAttributesFile::loadObjectFromFile(u"Parsnik", "Defaults", *pool))
                handler->m_privatePool = pool;
            handler->loadTransforms(
                *description, handler->m_privatePool ? *handler->m_privatePool : FDefaultPool::global());
        }
        return true;
    }
    static bool end(OneTimeProcedure&)
    {
        // Releasing the last reference runs the destructor, which sets the pointer back to null.
        if (theColorGroupHandler)
            theColorGroupHandler->release();
        return true;
    }
};

namespace {

OneTimeProcedure colorGroupInitProcedure { true, ColorGroupHandlerProcedures::start, "ColorGroupHandler", 50 };
OneTimeProcedure colorGroupTermProcedure { false, ColorGroupHandlerProcedures::end, "ColorGroupHandler", 50 };

} // namespace

UColorGroupHandler::UColorGroupHandler()
{
    theColorGroupHandler = this;
}

UColorGroupHandler::UColorGroupHandler(const UColorGroupHandler& other)
    : CmObject(other)
    , IColorTransformProvider()
{
    // Each transform is duplicated rather than shared, so a shift set on the copy leaves the
    // original's alone.
    for (const OPtr<UColorTransform>& transform : other.m_transforms)
        m_transforms.push_back(adoptRef(new UColorTransform(*transform)));
}

UColorGroupHandler::~UColorGroupHandler()
{
    if (theColorGroupHandler == this)
        theColorGroupHandler = nullptr;
}

UColorGroupHandler* UColorGroupHandler::instance() { return theColorGroupHandler; }

tresult UColorGroupHandler::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IColorTransformProvider>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult UColorGroupHandler::getCount(int32& count)
{
    // The parameter hides the method of the same name, hence this->.
    count = this->count();
    return count > 0 ? kResultOk : kResultFalse;
}

tresult UColorGroupHandler::getTransform(int32 index, IColorTransform** transform)
{
    QM_ASSERT(transform, "getTransform needs an out-parameter");
    UColorTransform* found = at(index);
    if (!found)
        return kResultFalse;
    // This reference belongs to the caller, who must release it; on kResultFalse the out-parameter
    // is left untouched.
    found->addRef();
    *transform = found;
    return kResultOk;
}

UColorTransform* UColorGroupHandler::at(int32 index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_transforms[size_t(index)].get();
}

void UColorGroupHandler::loadTransforms(const UIDescription& description, FDefaultPool& pool)
{
    // Transforms are appended to what the list already holds, so a second call with the same
    // description would list its groups twice.
    const UPropertyCollection* groups = description.getPropertyCollection(kTransformsCollection);
    if (!groups)
        return;
    FDefaults* section = pool.getDefaults(kSection, kSectionVersion, true);
    for (int32 n = 0; n < groups->countProperties(nullptr); ++n) {
        const char8* name = groups->getPropertyNameAt(n);
        auto group = uint32(SkinSyntax::parseChoice(name, SkinWordTables::kGroup));
        OPtr<UColorTransform> transform = adoptRef(new UColorTransform(group));
        // The group's settings are found by the transform's name, for example
        // "ColorTransformChassis". When the skin has no such collection, the ranges are 180, 100
        // and 100 and the default shifts 0.
        const UPropertyCollection* own = description.getPropertyCollection(transform->getName().narrowText());
        transform->setRanges(colorProperty(own, "rangeHue", UColorTransform::kHueRange),
            colorProperty(own, "rangeSat", UColorTransform::kSaturationRange),
            colorProperty(own, "rangeLum", UColorTransform::kLuminanceRange));
        transform->setDefaults(colorProperty(own, "deltaHue", 0), colorProperty(own, "deltaSat", 0),
            colorProperty(own, "deltaLum", 0));
        // Must follow setDefaults, since takeShift falls back to the defaults and stores them.
        if (section)
            takeShift(*transform, *section);
        m_transforms.push_back(transform);
    }
}

void UColorGroupHandler::takeShift(UColorTransform& transform, FDefaults& section)
{
    const String& name = transform.getName();
    String hueKey(name), saturationKey(name), luminanceKey(name);
    hueKey.append("(dH)");
    saturationKey.append("(dS)");
    luminanceKey.append("(dL)");
    int32 hue = 0, saturation = 0, luminance = 0;
    // The values are read into locals first, so that an incomplete set of entries changes nothing
    // in the transform. With "(dH)" 30 and "(dS)" 10 stored but "(dL)" missing, all three current
    // shifts take their defaults.
    if (section.queryInt(hueKey.narrowText(), hue) && section.queryInt(saturationKey.narrowText(), saturation)
        && section.queryInt(luminanceKey.narrowText(), luminance)) {
        transform.setHue(hue);
        transform.setSaturation(saturation);
        transform.setLuminance(luminance);
        return;
    }
    transform.setHue(transform.getDefaultHue());
    transform.setSaturation(transform.getDefaultSaturation());
    transform.setLuminance(transform.getDefaultLuminance());
    // Only absent entries are written: in that example 30 and 10 stay stored, "(dL)" gets the
    // default, and the next load finds all three.
    section.setIntIfMissing(hueKey.narrowText(), transform.getDefaultHue());
    section.setIntIfMissing(saturationKey.narrowText(), transform.getDefaultSaturation());
    section.setIntIfMissing(luminanceKey.narrowText(), transform.getDefaultLuminance());
}

} // namespace Quillmark
