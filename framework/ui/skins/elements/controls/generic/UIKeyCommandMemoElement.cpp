#include "ui/skins/elements/controls/generic/UIKeyCommandMemoElement.h"

namespace Quillmark {

bool UIKeyCommandMemoElement::isValid() const { return true; }

} // namespace Quillmark
