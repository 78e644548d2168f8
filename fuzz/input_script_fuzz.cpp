// An --input script. Parsing either gives events in file order or names one bad line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/input/InputScript.h"

// Feeds arbitrary bytes to the script parser and checks its two outcomes: a failure has no events,
// a message and a line of at least 1, while a success has usable times or frames.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::InputScript script = engine::InputScript::Parse(text, "fuzz.txt");
    if (!script.ok()) {
        FUZZ_CHECK(script.events().empty());
        FUZZ_CHECK(script.error()->line >= 1);
        FUZZ_CHECK(!script.error()->ToString().empty());
        return 0;
    }
    int line = 0;
    for (const engine::InputScriptEvent& event : script.events()) {
        // Strictly increasing from 0: lines count from 1, and no line yields two events.
        FUZZ_CHECK(event.line > line);
        line = event.line;
        FUZZ_CHECK(event.inSeconds ? event.seconds >= 0.0 : event.frame >= 0);
    }
    return 0;
}
