#include "ui/skins/plugins/PluginViews.h"

#include "base/core/geometry/Rect.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/CurrentHolderScope.h"
#include "ui/skins/holder/TemplateDialog.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/plugins/IPlugController.h"
#include "ui/skins/plugins/IPlugFileAccess.h"
#include "ui/skins/plugins/IPlugSkinProvider.h"
#include "ui/skins/plugins/IPlugViewProvider.h"
#include "ui/skins/plugins/PlugViewEmbedding.h"
#include "ui/skins/plugins/UPlugFileSys.h"
#include "ui/skins/plugins/UPluginController.h"
#include "ui/views/view/UView.h"

#include <vector>

namespace Quillmark {

namespace {

UIWizard* holderOrCurrent(UIWizard* holder)
{
    return holder ? holder : UIWizard::current();
}

// The skin text and template name a skin provider gives for name; false when it gives
// none or more than kMaxPluginSkinText bytes.
bool pluginSkinText(IPlugSkinProvider& provider, const char8* name, char8* templateName, std::vector<char8>& text)
{
    int32 length = 0;
    if (provider.getSkin(name, templateName, nullptr, &length) != kResultOk || length <= 0
        || length > kMaxPluginSkinText)
        return false;
    templateName[IPlugSkinProvider::kTemplateNameSize - 1] = 0;
    // The provider is told the buffer's size; whatever it answers, the text ends there.
    text.assign(static_cast<size_t>(length) + 1, 0);
    int32 written = length;
    if (provider.getSkin(name, templateName, text.data(), &written) != kResultOk)
        return false;
    templateName[IPlugSkinProvider::kTemplateNameSize - 1] = 0;
    if (written < 0 || written > length)
        written = length;
    text.resize(static_cast<size_t>(written));
    return true;
}

OPtr<UView> viewOfSkinProvider(IPlugSkinProvider& provider, FUnknown* object, const char8* name, IController* fallback)
{
    char8 templateName[IPlugSkinProvider::kTemplateNameSize] = {};
    std::vector<char8> text;
    if (!pluginSkinText(provider, name, templateName, text))
        return nullptr;
    IPlugController* answered = nullptr;
    provider.getController(name, &answered);
    OPtr<IPlugController> plugController = adoptRef(answered);

    OPtr<UIWizard> holder = adoptRef(new UIWizard);
    holder->loadDescriptionFromText(text.data(), static_cast<int32>(text.size()));
    UIDescription* description = holder->getDescription();
    if (!description->findTemplate(templateName))
        return nullptr;
    OPtr<IPlugFileAccess> files = adoptRef(queryInterfaceOf<IPlugFileAccess>(object));
    OPtr<UPlugFileSys> fileSystem = adoptRef(new UPlugFileSys(files.get()));
    description->setSource(fileSystem.get(), nullptr);
    OPtr<UPluginController> controller = adoptRef(new UPluginController(plugController.get(), nullptr));
    controller->setFallback(fallback);
    OPtr<UView> view;
    {
        CurrentHolderScope scope(holder.get());
        view = holder->createView(templateName, controller.get());
    }
    description->setSource(nullptr, nullptr);
    return view;
}

OPtr<UView> viewOfViewProvider(IPlugViewProvider& provider, const char8* name)
{
    Rect rect;
    if (provider.getSize(name, &rect) != kResultOk)
        return nullptr;
    FUnknown* made = nullptr;
    provider.createView(name, rect, &made);
    OPtr<FUnknown> plugView = adoptRef(made);
    if (!plugView)
        return nullptr;
    return embedPlugView(plugView.get(), true, rect, String("Plug-in View"));
}

} // namespace

int32 runPlugDialog(const char8* templateName, IPlugController* controller, UIWizard* holder)
{
    OPtr<UPluginController> wrapper = adoptRef(new UPluginController(controller, nullptr));
    return runTemplateDialog(templateName, wrapper.get(), 0, nullptr, holderOrCurrent(holder), nullptr, 0) ? 0 : 1;
}

int32 createPlugView(const char8* templateName, IPlugController* controller, OPtr<UView>& view, UIWizard* holder)
{
    view = nullptr;
    holder = holderOrCurrent(holder);
    if (!holder)
        return kResultFalse;
    OPtr<UPluginController> wrapper = adoptRef(new UPluginController(controller, nullptr));
    {
        CurrentHolderScope scope(holder);
        view = holder->createView(templateName, wrapper.get());
    }
    return view ? kResultOk : kResultFalse;
}

OPtr<UView> createPluginSkinView(FUnknown* object, const char8* name, IController* fallback)
{
    if (OPtr<IPlugSkinProvider> skins = adoptRef(queryInterfaceOf<IPlugSkinProvider>(object)))
        return viewOfSkinProvider(*skins, object, name, fallback);
    if (OPtr<IPlugViewProvider> views = adoptRef(queryInterfaceOf<IPlugViewProvider>(object)))
        return viewOfViewProvider(*views, name);
    return nullptr;
}

} // namespace Quillmark
