/*
 * Edits a path shared with the application by way of copies: one taken at construction as the
 * default, and one shown by the selector while the editor is open. What the user picks reaches the
 * shared path through apply. The pool is given a fresh copy on each save, so later changes of the
 * shared path do not alter the stored one.
 */
#include "ui/controls/preferences/GPathPreference.h"

#include "base/objects/files/FNPath.h"
#include "base/objects/text/TranslatableText.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "ui/controls/paths/UPathSelectorView.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The path selector's button.
TranslatableText pathPreferenceBrowseText { u"Browse..." };

constexpr const char8* kPathClass = "FNPath";

// The clone arrives with a reference of its own, which adoptRef takes over without adding another.
OPtr<FNPath> copyOf(const FNPath& path) { return adoptRef(static_cast<FNPath*>(path.clone())); }

} // namespace

// The default is copied from m_path, so m_path has to stay declared ahead of m_default.
GPathPreference::GPathPreference(const char16* title, FNPath* path)
    : GPreference(title)
    , m_path(path ? IPtr<FNPath>(path) : IPtr<FNPath>(adoptRef(new FNPath(FPath::kFolder))))
    , m_default(copyOf(*m_path))
{
}

// The copy shares the application's path and the open selector, but gets a default of its own.
GPathPreference::GPathPreference(const GPathPreference& other)
    : GPreference(other)
    , m_path(other.m_path)
    , m_default(copyOf(*other.m_default))
    , m_control(other.m_control)
{
}

GPathPreference::~GPathPreference() = default;

// Changes the shared path at once, without waiting for apply. The selector's copy is reset too,
// otherwise a later apply would write the old path back.
void GPathPreference::resetToDefault()
{
    *m_path = *m_default;
    if (!m_control || !m_control->getPath())
        return;
    *m_control->getPath() = *m_default;
    m_control->updateText();
}

void GPathPreference::apply()
{
    if (m_control && m_control->getPath())
        *m_path = *m_control->getPath();
}

OPtr<UView> GPathPreference::createEditor(const URect& rect)
{
    UScheme* scheme = currentScheme();
    const int32 height = scheme ? 2 * scheme->getMetric(UScheme::kButtonHeight) : rect.bottom - rect.top;
    OPtr<FNPath> shown = copyOf(*m_path);
    auto* selector = new UPathSelectorView(URect(rect.left, rect.top, rect.right, rect.top + height), kSelectorStyle,
        shown.get(), title().wideText(), pathPreferenceBrowseText.get(), nullptr);
    m_control = selector;
    return adoptRef<UView>(selector);
}

FDefaults* GPathPreference::boundSection() const
{
    if (section().isEmpty() || key().isEmpty())
        return nullptr;
    return FDefaultPool::global().getDefaults(section().narrowText(), 0, true);
}

bool GPathPreference::bind(const char8* section, const char8* key)
{
    GPreference::bind(section, key);
    FDefaults* defaults = boundSection();
    // A path already stored under the key is kept and not read here; loadFromDefaults does that.
    if (!defaults || defaults->getObject(key, kPathClass))
        return false;
    defaults->setObject(key, copyOf(*m_path).take());
    return true;
}

void GPathPreference::saveToDefaults()
{
    if (FDefaults* defaults = boundSection())
        defaults->setObject(key().narrowText(), copyOf(*m_path).take());
}

void GPathPreference::loadFromDefaults()
{
    FDefaults* defaults = boundSection();
    CmObject* stored = defaults ? defaults->getObject(key().narrowText(), kPathClass) : nullptr;
    // Assigns into the existing object instead of replacing it, so the application, which shares
    // it, sees the loaded path.
    if (stored)
        *m_path = *static_cast<FNPath*>(stored);
}

bool GPathPreference::storeAttributes(FAttributes& attributes)
{
    FNPath* shown = m_control ? m_control->getPath() : nullptr;
    return (shown ? shown : m_path.get())->storeAttributes(attributes);
}

bool GPathPreference::restoreAttributes(FAttributes& attributes)
{
    if (!m_control)
        return m_path->restoreAttributes(attributes);
    if (FNPath* shown = m_control->getPath()) {
        *shown = *m_path;
        m_control->updateText();
    }
    return true;
}

} // namespace Quillmark
