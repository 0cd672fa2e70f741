#pragma once
// The readable name of a C++ type ("engine::Texture2D", "PanelError"), for
// messages that name a class; the compiler's own spelling when it cannot be
// demangled.

#include <string>
#include <typeindex>

namespace engine {

std::string TypeName(std::type_index type);

}  // namespace engine
