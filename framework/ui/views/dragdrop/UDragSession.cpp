/*
 * Hands the making of drag packages to one process-wide factory pointer, so create returns null
 * until setFactory has installed one, and again after setFactory(nullptr).
 */
#include "ui/views/dragdrop/UDragSession.h"

namespace Quillmark {

namespace {

// Main thread only.
UDragSession::Factory g_dragSessionFactory = nullptr;

} // namespace

void UDragSession::setFactory(Factory factory)
{
    g_dragSessionFactory = factory;
}

OPtr<UDragSession> UDragSession::create(CmObject* object, UView* source, uint16 startFlags)
{
    if (!g_dragSessionFactory)
        return nullptr;
    return g_dragSessionFactory(object, source, startFlags);
}

} // namespace Quillmark
