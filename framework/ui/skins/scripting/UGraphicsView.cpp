#include "ui/skins/scripting/UGraphicsView.h"

#include "ui/skins/scripting/UIScript.h"

namespace Quillmark {

UGraphicsView::UGraphicsView(const URect& frame, const char16* name, UIScript* script)
    : UView(frame, name)
    , m_script(script)
{
}

UGraphicsView::UGraphicsView(const UGraphicsView& other)
    : UView(other)
    , m_script(other.m_script)
{
}

UGraphicsView::~UGraphicsView() = default;

bool UGraphicsView::draw(const URect& update)
{
    if (IPtr<UIScript> script = m_script)
        script->runForView(this);
    return UView::draw(update);
}

} // namespace Quillmark
