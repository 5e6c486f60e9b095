// A small stand-in of the skin description reader for the holder's tests: files the tags
// the fixtures use by section, decides variants outside templates through the context and
// fails a known tag out of place with error 5.
#include "ui/skins/reader/UIDescriptionReader.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/skins/elements/UIVariantElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIDescription.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/model/UIRootElement.h"

#include <memory>

namespace Quillmark {

namespace {

UIElement* sectionFor(UIDescription& description, uint32 state)
{
    UIRootElement* root = description.getRoot();
    switch (state) {
    case 1:
        return root->getHeader();
    case 2:
        return root->getResources();
    case 4:
        return root->getSchemeSection();
    case 16:
        return root->getScripts();
    case 32:
        return root->getDefinitions();
    default:
        return root->getTemplates();
    }
}

} // namespace

UIDescriptionReader::UIDescriptionReader(FStream* stream, FFileSystem* source)
    : FXmlTagParser(stream, true)
    , m_result(adoptRef(new UIDescription))
{
    if (source)
        m_result->setSource(source, nullptr);
}

UIDescriptionReader::UIDescriptionReader(const char8* text, int32 length)
    : FXmlTagParser(nullptr, true)
    , m_result(adoptRef(new UIDescription))
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<char8*>(text), length));
    setStream(stream);
}

UIDescriptionReader::~UIDescriptionReader() = default;

UIDescription* UIDescriptionReader::takeDescription(bool prepare)
{
    if (prepare && m_result)
        m_result->resolveTemplates();
    return m_result.take();
}

UIElement* UIDescriptionReader::createElement(const char8* tag, CmArray& attributes)
{
    int32 kind = UIElementKinds::kindOfTag(tag);
    UIElement* element = kind < 0 ? nullptr : UIElement::createElement(kind);
    if (element)
        element->readAttributes(attributes);
    return element;
}

bool UIDescriptionReader::readContent(UIElement* container, uint32 state, void* context)
{
    UIElement* savedContainer = m_container;
    uint32 savedState = m_state;
    m_container = container;
    m_state = state;
    bool result = parse(context);
    m_container = savedContainer;
    m_state = savedState;
    return result;
}

bool UIDescriptionReader::skipContent(void* context)
{
    bool saved = m_skipping;
    m_skipping = true;
    bool result = parse(context);
    m_skipping = saved;
    return result;
}

bool UIDescriptionReader::startElement(const char8* name, CmArray& attributes, bool isEmpty, void* context)
{
    if (m_skipping)
        return isEmpty || parse(context);
    std::unique_ptr<UIElement> element(createElement(name, attributes));
    if (!element || !element->isValid())
        return isEmpty || skipContent(context);
    int32 kind = element->getKind();
    if (kind == UIVariantElement::kKind && m_state != 8) {
        auto* holder = static_cast<UIWizard*>(context);
        bool holds = !holder || holder->evaluateCondition(element->getName().narrowText(), nullptr);
        if (isEmpty)
            return true;
        return holds ? readContent(m_container, m_state, context) : skipContent(context);
    }
    if (m_state == 0) {
        uint32 next = kind == 2 || kind == 33 ? 0 : kind == 3 ? 1
            : kind == 6                                       ? 2
            : kind == 21                                      ? 4
            : kind == 27                                      ? 16
            : kind == 29                                      ? 32
                                                              : 0;
        if (kind == 2 || kind == 3 || kind == 6 || kind == 21 || kind == 27 || kind == 29 || kind == 33)
            return isEmpty || readContent(nullptr, next, context);
        if (kind != 46 && kind != 31 && kind != 102 && kind != 105) {
            setError(kUnexpectedTagError);
            return false;
        }
        UIElement* filed = element.release();
        uint32 state = kind == 46 ? 8 : 2;
        sectionFor(*m_result, state)->insertSortedChild(filed);
        return isEmpty || readContent(filed, state, context);
    }
    UIElement* filed = element.release();
    if (m_container)
        m_container->addChild(filed);
    else if (m_state == 2 || m_state == 8)
        sectionFor(*m_result, m_state)->insertSortedChild(filed);
    else
        sectionFor(*m_result, m_state)->addChild(filed);
    return isEmpty || readContent(m_state == 2 || m_state == 8 ? filed : nullptr, m_state, context);
}

bool UIDescriptionReader::endElement(const char8*, void*) { return true; }

void UIDescriptionReader::text(const char8*, int32, void*) { }

} // namespace Quillmark
