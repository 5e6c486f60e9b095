/*
 * Loads a skin into a UIWizard of its own and builds views, windows, popups and dialogs from the
 * templates in it. Loads from a path, a resource or an archive run through runLoad, windows and
 * popups through openTemplateWindow and handOut, and the two host plug views through
 * buildPlugViewContent. Template, bitmap and colour lookups read the description in m_wizard, so a
 * skin is loaded before they are used. openTemplateWindow adds to m_windows, windowClosed takes
 * closed windows out, and the destructor closes the rest.
 */
#include "ui/skins/service/USkinService.h"

#include "base/core/object/MetaClass.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/PlatformResource.h"
#include "ui/application/hostviews/UHostPlugView.h"
#include "ui/application/hostviews/UHostPlugViewObsolete.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/colors/UColorTransformApplier.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/holder/CurrentHolderScope.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/plugins/PluginViews.h"
#include "ui/skins/plugins/UPluginController.h"
#include "ui/skins/syntax/SkinOptions.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

FUnknown* createSkinService()
{
    // The class inherits FUnknown through several interfaces, so the cast names the one whose
    // FUnknown is returned.
    return static_cast<ISkinService*>(new USkinService);
}

// Four class objects share one factory, so each of the four ids creates the same kind of
// component.
MetaClass skinServiceClass { nullptr, createSkinService, &ISkinService::iid };
MetaClass skinServiceSecondClass { nullptr, createSkinService, &ISkinService::kSecondIid };
MetaClass skinServiceThirdClass { nullptr, createSkinService, &ISkinService::kThirdIid };
MetaClass skinServiceFourthClass { nullptr, createSkinService, &ISkinService::kFourthIid };

bool isServiceId(const FUID& iid)
{
    return iid == ISkinService::iid || iid == ISkinService::kSecondIid || iid == ISkinService::kThirdIid
        || iid == ISkinService::kFourthIid;
}

// Clears SkinOptions::kResetScheme for its lifetime: the service's loads keep the
// application's default scheme.
class KeptSchemeScope {
public:
    KeptSchemeScope()
        : m_saved(SkinOptions::get())
    {
        SkinOptions::set(m_saved & ~uint32(SkinOptions::kResetScheme));
    }
    // Writes the whole saved word back, so other options changed during the load are reset along
    // with kResetScheme.
    ~KeptSchemeScope() { SkinOptions::set(m_saved); }
    KeptSchemeScope(const KeptSchemeScope&) = delete;
    KeptSchemeScope& operator=(const KeptSchemeScope&) = delete;

private:
    uint32 m_saved;
};

// The framework object of the class behind unknown, or null.
CmObject* frameworkObjectOf(FUnknown* unknown, const char8* className)
{
    CmObject* object = unknown ? CmObject::fromInterface(unknown) : nullptr;
    // Callers static_cast the result to className without a further test, so this type check must
    // come first. Null and objects of other classes both give null.
    return object && object->isTypeOf(className, true) ? object : nullptr;
}

} // namespace

USkinService::USkinService()
    : m_wizard(adoptRef(new UIWizard))
{
}

USkinService::~USkinService()
{
    // Each window leaves the list and loses its listener before closeNow, so that closing it does
    // not call windowClosed on a service being destroyed or change the vector inside this loop.
    // The window opened last is closed first.
    while (!m_windows.empty()) {
        UWindow* window = m_windows.back();
        m_windows.pop_back();
        window->removeCloseListener(this);
        window->closeNow();
    }
}

tresult USkinService::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // Handled before the fallback to CmObject, so that the caller gets the wizard's FObject and
    // not the service's own.
    if (iid == FObject::iid) {
        if (!m_wizard) {
            *obj = nullptr;
            return kNoInterface;
        }
        m_wizard->addRef();
        *obj = static_cast<FObject*>(m_wizard.get());
        return kResultOk;
    }
    // The four ids lead to the same ISkinService pointer, with a reference added for the caller.
    if (isServiceId(iid)) {
        addRef();
        *obj = static_cast<ISkinService*>(this);
        return kResultOk;
    }
    // The FUnknown id is answered with the ISkinColorLookup base, so a caller that asks for
    // FUnknown can use the pointer as that interface. Handing out another base here would break
    // such callers.
    if (answerInterface<ISkinColorTransforms>(iid, this, obj)
        || answerInterface<FUnknown>(iid, static_cast<ISkinColorLookup*>(this), obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// Takes the load as a callable that returns bool, so that different sources share the option
// handling and the alert.
template<typename Load>
tresult USkinService::runLoad(Load load)
{
    // The inner block ends the scope before the result is looked at, so the options are restored
    // by the time an alert appears.
    bool loaded = false;
    {
        KeptSchemeScope keptScheme;
        loaded = load();
    }
    if (loaded)
        return kResultOk;
    // The alert reads as the fixed text, the wizard's error text, a line break and the error
    // context.
    String message(kLoadFailedText);
    message.append(m_wizard->getErrorText()).append("\n").append(m_wizard->getErrorContext());
    message.toWideString();
    showAlert(message.wideText());
    return kResultFalse;
}

tresult USkinService::loadSkinFromPath(FUnknown* path)
{
    CmObject* object = frameworkObjectOf(path, "FNPath");
    // A null path or an object of another class ends here, without an alert.
    if (!object)
        return kInvalidArgument;
    auto* file = static_cast<FNPath*>(object);
    return runLoad([&] { return m_wizard->loadFromPath(*file); });
}

tresult USkinService::loadResource(void* module, const char16* name, bool archive)
{
    if (!name)
        return kInvalidArgument;
    PlatformResource resource(PlatformResource::kRawData, name, module);
    // The lambda captures resource and archive by reference, which holds because runLoad calls it
    // before returning.
    return runLoad([&] { return archive ? m_wizard->loadFromArchive(resource) : m_wizard->loadFromResource(resource, false); });
}

tresult USkinService::loadSkinFromResource(void* module, const char16* name)
{
    return loadResource(module, name, false);
}

tresult USkinService::loadSkinArchiveFromResource(void* module, const char16* name)
{
    return loadResource(module, name, true);
}

tresult USkinService::addSkinText(const char8* text)
{
    // A null text is skipped, since strlen needs a string. The load bypasses runLoad, so no alert
    // is shown and the scheme option stays as it is.
    if (text)
        m_wizard->loadDescriptionFromText(text, static_cast<int32>(std::strlen(text)));
    return kResultOk;
}

tresult USkinService::runPlugDialog(const char8* templateName, IPlugController* controller)
{
    // Keeps this service's holder current until the dialog call returns. The namespace prefix
    // below is needed because the member of the same name hides the free function.
    CurrentHolderScope current(m_wizard.get());
    return Quillmark::runPlugDialog(templateName, controller, m_wizard.get());
}

tresult USkinService::openTemplateWindow(const char8* templateName, IPlugController* controller, int32 type,
    IPtr<UWindow>& window)
{
    OPtr<UView> view;
    if (Quillmark::createPlugView(templateName, controller, view, m_wizard.get()) != kResultOk)
        return kResultFalse;
    // A template whose root view is no UBaseView cannot be given a window: the call still
    // succeeds, but window stays null and the view is released on return.
    if (!view->isTypeOf("UBaseView", true))
        return kResultOk;
    auto* base = static_cast<UBaseView*>(view.get());
    // The state key is set before the window is made, so it is already in place while
    // setWindowType runs.
    base->setStateKey(String(templateName));
    UWindow* opened = nullptr;
    {
        CurrentHolderScope current(m_wizard.get());
        opened = base->setWindowType(type, false, true);
    }
    // Only a window that the view really ended up in is recorded; otherwise the answer is
    // kResultOk with a null window.
    if (!opened || view->getWindow() != opened)
        return kResultOk;
    // The list holds a plain pointer, so the close listener has to go with it: windowClosed
    // removes the entry before it can dangle.
    m_windows.push_back(opened);
    opened->addCloseListener(this);
    // This assignment takes the reference that handOut later passes to the caller.
    window = opened;
    return kResultOk;
}

tresult USkinService::handOut(IPtr<UWindow> window, IWindow** out)
{
    // take moves the reference to the caller. With a null out the local pointer releases it on
    // return, and the window stays open on its own reference.
    if (out)
        *out = window ? static_cast<IWindow*>(window.take()) : nullptr;
    return kResultOk;
}

tresult USkinService::openTemplateWindowType1(const char8* templateName, IPlugController* controller, IWindow** window)
{
    IPtr<UWindow> opened;
    if (openTemplateWindow(templateName, controller, UBaseView::kDocumentWindow, opened) != kResultOk)
        return kResultFalse;
    return handOut(std::move(opened), window);
}

tresult USkinService::openTemplateWindowType2(const char8* templateName, IPlugController* controller, IWindow** window)
{
    IPtr<UWindow> opened;
    if (openTemplateWindow(templateName, controller, UBaseView::kPanelWindow, opened) != kResultOk)
        return kResultFalse;
    return handOut(std::move(opened), window);
}

tresult USkinService::openPopup(const char8* templateName, IPlugController* controller, bool closeOnDeactivate,
    IWindow** window)
{
    IPtr<UWindow> opened;
    if (openTemplateWindow(templateName, controller, UBaseView::kPopupWindow, opened) != kResultOk)
        return kResultFalse;
    // opened can be null after a successful call, so it is tested before its type. The flag is set
    // when the popup already exists.
    if (closeOnDeactivate && opened && opened->isTypeOf("UPopupWindow", true))
        static_cast<UPopupWindow*>(opened.get())->setPopupFlags(UPopupWindow::kCloseOnDeactivate, true);
    return handOut(std::move(opened), window);
}

tresult USkinService::openPopupWithTimeout(const char8* templateName, IPlugController* controller, int32 milliseconds,
    IWindow** window)
{
    IPtr<UWindow> opened;
    if (openTemplateWindow(templateName, controller, UBaseView::kPopupWindow, opened) != kResultOk)
        return kResultFalse;
    // With 3000 the popup closes after three seconds; with 0 or -1 no timeout is set.
    if (milliseconds > 0 && opened && opened->isTypeOf("UPopupWindow", true))
        static_cast<UPopupWindow*>(opened.get())->setAutoCloseTimeout(milliseconds);
    return handOut(std::move(opened), window);
}

tresult USkinService::createPlugView(const char8* templateName, IPlugController* controller, FUnknown** view)
{
    OPtr<UView> built;
    tresult result = Quillmark::createPlugView(templateName, controller, built, m_wizard.get());
    // take hands the reference over. When view is null, built releases the new view at the end,
    // and the result still tells whether building worked.
    if (view)
        *view = built ? static_cast<FObject*>(built.take()) : nullptr;
    return result;
}

tresult USkinService::getBitmap(const char8* name, FUnknown** bitmap)
{
    UBitmap* found = m_wizard->getDescription()->getBitmap(name);
    if (bitmap) {
        *bitmap = found ? static_cast<FObject*>(found) : nullptr;
        // The description keeps its own reference, so the caller's has to be added. With a null
        // bitmap the call only tests whether the name exists.
        if (found)
            found->addRef();
    }
    return found ? kResultOk : kResultFalse;
}

tresult USkinService::buildPlugViewContent(const char8* templateName, IPlugController* controller, IPtr<UView>& view)
{
    FUnknown* made = nullptr;
    if (createPlugView(templateName, controller, &made) != kResultOk)
        return kResultFalse;
    // createPlugView returned a reference, which built takes over and releases on each path from
    // here on. The assignment to view below adds a separate one, so the view outlives built.
    OPtr<FUnknown> built = adoptRef(made);
    CmObject* object = frameworkObjectOf(built.get(), "UView");
    if (!object)
        return kResultFalse;
    view = static_cast<UView*>(object);
    return kResultOk;
}

tresult USkinService::createPlugViewObsolete(const char8* templateName, IPlugController* controller, FUnknown** plugView)
{
    // Cleared first, so that the caller finds null after a failure.
    if (plugView)
        *plugView = nullptr;
    IPtr<UView> view;
    if (buildPlugViewContent(templateName, controller, view) != kResultOk)
        return kResultFalse;
    OPtr<UHostPlugViewObsolete> wrapper = adoptRef(new UHostPlugViewObsolete(view));
    // Without a plugView to fill, the wrapper keeps its reference and is released on return.
    if (plugView)
        *plugView = static_cast<IEmbeddableViewOld2*>(wrapper.take());
    return kResultOk;
}

tresult USkinService::createHostPlugView(const char8* templateName, IPlugController* controller, FUnknown** plugView)
{
    if (plugView)
        *plugView = nullptr;
    IPtr<UView> view;
    if (buildPlugViewContent(templateName, controller, view) != kResultOk)
        return kResultFalse;
    OPtr<UHostPlugView> wrapper = adoptRef(new UHostPlugView(view));
    // Set before the wrapper is handed out, so the host never sees it with the setting still to
    // come.
    wrapper->setResizable(hasSizeLimit(templateName));
    if (plugView)
        *plugView = static_cast<IEmbeddableView*>(wrapper.take());
    return kResultOk;
}

bool USkinService::hasSizeLimit(const char8* templateName) const
{
    UIElement* found = templateName ? m_wizard->getDescription()->findTemplate(templateName) : nullptr;
    if (!found)
        return false;
    auto* element = static_cast<UITemplateElement*>(found);
    const URect& limits = element->sizeLimits;
    // One edge other than 0 is enough: limits of 0, 0, 0, 400 give true. With four zeros, the
    // limit text decides, and an empty one gives false.
    return limits.left != 0 || limits.top != 0 || limits.right != 0 || limits.bottom != 0
        || !element->sizeLimitText.isEmpty();
}

tresult USkinService::applyColorTransforms(IColorTransformProvider* provider, FUnknown*, int32)
{
    UColorTransformApplier::apply(*m_wizard, provider);
    return kResultOk;
}

tresult USkinService::getTransformState(int32* state)
{
    if (state)
        *state = 0;
    return kResultFalse;
}

tresult USkinService::commitTransformState()
{
    return kResultFalse;
}

tresult USkinService::getColorAndGroup(const char8* name, uint32* color, uint32* group)
{
    UIDescription* description = m_wizard->getDescription();
    UColor found;
    // The null test comes first, so findColor is not called without a name. On failure, color and
    // group are left untouched.
    if (!name || !description->findColor(name, found))
        return kResultFalse;
    // The colour comes from the description, but the group word is stored on the scheme section's
    // element. A colour found without such an element still succeeds, with group 0.
    auto* element = static_cast<UIColorElement*>(
        description->getRoot()->getSchemeSection()->findChild(name, UIColorElement::kKind));
    if (color)
        *color = found.getArgb();
    if (group)
        *group = element ? element->group : 0;
    return kResultOk;
}

tresult USkinService::getColor(const char8* name, uint32* color)
{
    UColor found;
    if (!name || !m_wizard->getDescription()->findColor(name, found))
        return kResultFalse;
    if (color)
        *color = found.getArgb();
    return kResultOk;
}

void USkinService::windowClosed(IWindow* window)
{
    CmObject* object = frameworkObjectOf(window, "UWindow");
    // For a null object the search looks for null, which the list does not hold, since
    // openTemplateWindow records real windows only. Only the list entry goes; the window itself is
    // not released here.
    auto found = std::find(m_windows.begin(), m_windows.end(), static_cast<UWindow*>(object));
    if (object && found != m_windows.end())
        m_windows.erase(found);
}

} // namespace Quillmark
