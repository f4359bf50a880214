#pragma once

#include <string>
#include <typeindex>

namespace Engine {

// A C++ type's name as a person reads it ("Engine::Image"), for error messages.
std::string TypeName(std::type_index type);

} // namespace Engine
