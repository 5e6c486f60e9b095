#include "ui/controls/modifiers/GEditModifierPreference.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "ui/controls/modifiers/GEditModifierPool.h"
#include "ui/controls/modifiers/GEditModifierView.h"
#include "ui/graphics/types/URect.h"

#include <new>

namespace Quillmark {

QM_REGISTER_CLASS(GEditModifierPreference, &GPreference::metaClassRecord);

namespace {

// The global pool as the page was first restored; reset returns the working copy to it.
IPtr<GEditModifierPool>& modifierDefaults()
{
    static IPtr<GEditModifierPool> defaults;
    return defaults;
}

bool releaseModifierDefaults(OneTimeProcedure&)
{
    modifierDefaults() = nullptr;
    return true;
}

// The change code a dependent hears when its object changed.
constexpr int32 kObjectChanged = 1;

OneTimeProcedure modifierDefaultsTerm { false, releaseModifierDefaults, "GEditModifierPreference", 50 };

// from's state handed to to through a temporary tree.
void copyPool(GEditModifierPool& from, GEditModifierPool& to)
{
    IPtr<FAttributes> tree = adoptRef(new (std::nothrow) FAttributes);
    if (!tree)
        return;
    from.storeAttributes(*tree);
    to.restoreAttributes(*tree);
}

} // namespace

GEditModifierPreference::GEditModifierPreference()
    : GPreference(u"Tool Modifiers")
{
}

GEditModifierPreference::~GEditModifierPreference() = default;

GEditModifierPreference::GEditModifierPreference(const GEditModifierPreference& other)
    : GPreference(other)
{
}

GEditModifierPool& GEditModifierPreference::edited() const
{
    return m_workingCopy ? *m_workingCopy : GEditModifierPool::global();
}

bool GEditModifierPreference::storeAttributes(FAttributes& attributes)
{
    return edited().storeAttributes(attributes);
}

bool GEditModifierPreference::restoreAttributes(FAttributes& attributes)
{
    if (!modifierDefaults())
        modifierDefaults() = adoptRef(new (std::nothrow) GEditModifierPool(GEditModifierPool::global()));
    bool restored = edited().restoreAttributes(attributes);
    if (m_view)
        m_view->invalidate();
    return restored;
}

void GEditModifierPreference::resetToDefault()
{
    if (!modifierDefaults() || !m_workingCopy)
        return;
    copyPool(*modifierDefaults(), *m_workingCopy);
    if (m_view)
        m_view->notify(m_workingCopy, kObjectChanged);
}

void GEditModifierPreference::apply()
{
    if (m_workingCopy)
        copyPool(*m_workingCopy, GEditModifierPool::global());
}

OPtr<UView> GEditModifierPreference::createEditor(const URect& rect)
{
    if (!m_workingCopy)
        m_workingCopy = adoptRef(new (std::nothrow) GEditModifierPool(GEditModifierPool::global()));
    if (!m_workingCopy)
        return nullptr;
    URect area(rect);
    if (width(area) < kMinimumEditorWidth)
        area.right = area.left + kMinimumEditorWidth;
    OPtr<GEditModifierView> view = adoptRef(new (std::nothrow) GEditModifierView(area, *m_workingCopy));
    m_view = view.get();
    return view;
}

void GEditModifierPreference::endEdit()
{
    m_workingCopy = nullptr;
    m_view = nullptr;
}

bool GEditModifierPreference::storageName(String& name) const
{
    name.assign(kFileName);
    return true;
}

void GEditModifierPreference::saveToDefaults()
{
    FAttributesFile::saveObjectToFile(kFileName, kRootName, *this, false);
}

void GEditModifierPreference::loadFromDefaults()
{
    FAttributesFile::loadObjectFromFile(kFileName, kRootName, *this);
}

} // namespace Quillmark
