#pragma once

namespace engine {

// Key codes as the phone reports them; the desktop maps Esc and Backspace onto them.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Backspace = 7,
};

} // namespace engine
