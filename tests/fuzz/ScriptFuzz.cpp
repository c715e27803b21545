// Automation scripts: any text parses to commands or to one error on a line of the text.
#include "FuzzSupport.h"

#include "runner/ScriptParser.h"

#include <algorithm>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    runner::ScriptParser parser;
    auto script = parser.parse(text);
    if (script) {
        for (const auto& command : script->commands()) {
            (void)command;
        }
        return 0;
    }
    const auto& error = parser.error();
    long lines = std::count(text.begin(), text.end(), '\n') + 1;
    if (error.line < 1 || error.line > lines) {
        fuzz::broken("the error names a line the script does not have");
    }
    if (error.why.empty() || !error.message().starts_with("script:" + std::to_string(error.line) + ": ")) {
        fuzz::broken("the error message is not \"script:LINE: why\"");
    }
    // One short, whole line, however long or odd the script's line was.
    if (error.why.size() > 300 ||
        error.why.find_first_of(std::string_view("\0\n\r", 3)) != std::string::npos) {
        fuzz::broken("the error message is long or holds a control byte");
    }
    return 0;
}
