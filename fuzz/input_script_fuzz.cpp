// An --input script, and a --record recording (the same format). Parsing either gives events
// in file order or names one bad line; and the events written back as a recording writes them
// (times in seconds as a script writes them) parse to the same events: parse, print, parse.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

namespace {

using engine::InputScriptEvent;

bool Same(const InputScriptEvent& a, const InputScriptEvent& b) {
    using Action = InputScriptEvent::Action;
    const bool pointer = a.action == Action::Press || a.action == Action::Release ||
                         a.action == Action::Move || a.action == Action::TouchDown ||
                         a.action == Action::TouchMove || a.action == Action::TouchUp;
    const bool touch = a.action == Action::TouchDown || a.action == Action::TouchMove ||
                       a.action == Action::TouchUp;
    const bool button = a.action == Action::Press || a.action == Action::Release;
    const bool when =
        a.inSeconds == b.inSeconds && (a.inSeconds ? a.seconds == b.seconds : a.frame == b.frame);
    return a.action == b.action && when && (!pointer || (a.position == b.position)) &&
           (!touch || a.fingerId == b.fingerId) && (!button || a.button == b.button) &&
           (pointer || a.key == b.key);
}

// The line a recording writes, with a time in seconds written as a script would.
std::string Print(const InputScriptEvent& event) {
    std::string line = engine::InputRecorder::Line(event, event.frame);
    if (event.inSeconds) {
        char seconds[64];
        const auto [end, error] = std::to_chars(seconds, seconds + sizeof seconds, event.seconds);
        FUZZ_CHECK(error == std::errc());
        line = std::string(seconds, end) + "s" + line.substr(line.find(' '));
    }
    return line;
}

}  // namespace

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
    std::string printed;
    for (const InputScriptEvent& event : script.events()) {
        FUZZ_CHECK(event.line > line);
        line = event.line;
        FUZZ_CHECK(event.inSeconds ? event.seconds >= 0.0 : event.frame >= 0);
        printed += Print(event) + '\n';
    }
    const engine::InputScript again = engine::InputScript::Parse(printed, "printed.txt");
    if (!again.ok()) {
        std::fprintf(stderr, "a printed script does not parse: %s\n%s",
                     again.error()->ToString().c_str(), printed.c_str());
        std::abort();
    }
    FUZZ_CHECK(again.events().size() == script.events().size());
    for (size_t i = 0; i < script.events().size(); ++i)
        FUZZ_CHECK(Same(script.events()[i], again.events()[i]));
    return 0;
}
