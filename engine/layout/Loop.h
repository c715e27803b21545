#pragma once

namespace engine {

// Whether a timeline range plays once or from its end back to its start for ever.
enum class Loop { No, Yes };

} // namespace engine
