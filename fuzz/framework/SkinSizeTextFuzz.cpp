// Size texts of a skin's views: each line of the input is the size text of one view of a
// template (the first line the template's own, the second its size limit), and the
// template is resolved as after loading. Views refer to each other by the names v0, v1, ...
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/model/UIRootElement.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UIRootElement root;
    auto* define = static_cast<UIDefineElement*>(UIElement::createElement(UIDefineElement::kKind));
    define->setName(String("gap"));
    define->value = 7;
    root.getDefinitions()->addChild(define);
    auto* page = static_cast<UITemplateElement*>(UIElement::createElement(UITemplateElement::kKind));
    root.getTemplates()->addChild(page);

    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int index = 0; start <= input.size(); ++index) {
        std::size_t end = input.find('\n', start);
        std::string line = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (index == 0) {
            page->setSizeText(String(line.c_str()));
        } else if (index == 1) {
            page->sizeLimitText = String(line.c_str());
        } else {
            auto* view = static_cast<UIViewElement*>(UIElement::createElement(UIViewElement::kKind));
            view->setName(String(("v" + std::to_string(index - 2)).c_str()));
            view->setSizeText(String(line.c_str()));
            page->addChild(view);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    page->resolve();
    return 0;
}
