#include "ui/skins/scripting/IScriptSkin.h"

namespace Quillmark {

namespace {

IScriptSkin* g_scriptSkin = nullptr;

} // namespace

IScriptSkin* IScriptSkin::current() { return g_scriptSkin; }

void IScriptSkin::setCurrent(IScriptSkin* skin) { g_scriptSkin = skin; }

} // namespace Quillmark
