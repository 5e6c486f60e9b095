#pragma once

#include "ui/tree/selection/GSelection.h"

namespace Quillmark {

// Turns a selection's notification off until it goes out of scope, then back to the state
// it had; a null selection is left alone. Switching back on tells the owner once.
class QuietSelection {
public:
    explicit QuietSelection(GSelection* selection)
        : m_selection(selection)
        , m_was(selection && selection->setNotify(false))
    {
    }
    QuietSelection(const QuietSelection&) = delete;
    QuietSelection& operator=(const QuietSelection&) = delete;
    ~QuietSelection()
    {
        if (m_selection)
            m_selection->setNotify(m_was);
    }

private:
    GSelection* m_selection;
    bool m_was;
};

} // namespace Quillmark
