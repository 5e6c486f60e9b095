/*
 * Pairs a drawer with an ownership flag; a copy of an owning entry may use the drawer only until
 * that original is destroyed.
 */
#include "ui/tree/manipulators/GDrawFeedbackEntry.h"

#include "ui/tree/manipulators/IFeedbackDrawer.h"

namespace Quillmark {

GDrawFeedbackEntry::GDrawFeedbackEntry(IFeedbackDrawer* drawer, int32 owned)
    : m_drawer(drawer)
    , m_owned(owned)
{
}

GDrawFeedbackEntry::GDrawFeedbackEntry(const GDrawFeedbackEntry& other)
    : CmObject(other)
    , m_drawer(other.m_drawer)
    , m_owned(0)
{
}

GDrawFeedbackEntry::~GDrawFeedbackEntry()
{
    if (m_owned)
        delete m_drawer;
}

} // namespace Quillmark
