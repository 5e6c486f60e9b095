/*
 * Generates the package interface's id once, during static initialization.
 */
#include "base/exchange/IDataPackage.h"

namespace Quillmark {

const FUID IDataPackage::iid = [] {
    FUID id;
    id.generate();
    return id;
}();

} // namespace Quillmark
