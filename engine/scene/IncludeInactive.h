#pragma once

namespace Engine {

// Whether a search through the scene also looks at objects that are not active in the hierarchy.
enum class IncludeInactive { No, Yes };

} // namespace Engine
