/*
 * Serves hosts of the older embedding interface by turning their 8-bit key calls into UKeyCode
 * values for the child window. Both key directions meet in onKey, which has a single route and
 * never looks at the application's mode.
 */
#include "ui/application/hostviews/UHostPlugViewObsolete.h"

#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

UHostPlugViewObsolete::UHostPlugViewObsolete(UView* view)
    : m_embedding(view)
{
}

UHostPlugViewObsolete::UHostPlugViewObsolete(const UHostPlugViewObsolete& other)
    : CmObject(other)
    , IEmbeddableViewOld2()
    , m_embedding(other.m_embedding)
    , m_frame(other.m_frame)
{
}

tresult UHostPlugViewObsolete::queryInterface(const FUID& iid, void** obj)
{
    // Both ids are answered here, since a host may ask for the base interface or for its
    // extension.
    if (answerInterface<IEmbeddableViewOld>(iid, this, obj) || answerInterface<IEmbeddableViewOld2>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult UHostPlugViewObsolete::onKeyDown(char8 key, int16 keyCode, int16 modifiers)
{
    return onKey(key, keyCode, modifiers, true);
}

tresult UHostPlugViewObsolete::onKeyUp(char8 key, int16 keyCode, int16 modifiers)
{
    return onKey(key, keyCode, modifiers, false);
}

tresult UHostPlugViewObsolete::onKey(char8 key, int16 keyCode, int16 modifiers, bool down)
{
    // The old interface's character is signed: it widens with its sign.
    const auto character = char16(int16(static_cast<signed char>(key)));
    // For example, the byte 0xE9 is -23 as a signed value and becomes 0xFFE9, while characters up
    // to 0x7F keep their value.
    const UKeyCode code(character, uint8(keyCode), uint8(modifiers));
    return m_embedding.keyToWindow(code, down) ? kResultOk : kResultFalse;
}

tresult UHostPlugViewObsolete::setFrame(IEmbeddingFrameOld* frame)
{
    m_frame = frame;
    return kResultOk;
}

} // namespace Quillmark
