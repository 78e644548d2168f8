#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScriptEvent.h"

namespace engine {

struct InputScriptError {
    std::string source;  // the file name, or what the text was called
    int line = 0;        // 1-based; 0 when the file itself could not be read
    std::string message;

    // "input.txt:7: unknown action 'jump'", or "input.txt: ..." without a line.
    std::string ToString() const;
};

// The headless input script: one event per line, replayed by InputScriptPlayer.
//
//   # a comment; blank lines are ignored, and "#" also ends a line early
//   <when> <action> <arguments...>
//
// <when> is a frame number (the first frame of the run is frame 1; 0 also means the first
// frame) or game time in seconds with an "s" suffix ("0.5s"): the event applies in the first
// frame whose game time is at least that. Frame n has game time n x step, so at 1/60 s "0.2s"
// is frame 12.
//
// Actions (X Y are screen pixels, origin bottom-left, y up; decimals allowed):
//   press [left|right|middle] X Y     mouse button down (left when not named)
//   release [left|right|middle] X Y   mouse button up
//   move X Y                          mouse moves
//   touch down|move|up ID X Y         finger ID (a whole number from 0)
//   key down|up NAME                  a key goes down or up
//   key NAME                          a tap: down in that frame, up in the next
// Key names are case-insensitive: escape (or back, the device back button), return (enter),
// space, backspace, tab, up, down, left, right, a-z, 0-9, f1-f12.
//
// Lines run in file order, and a line never applies before the line above it. Frames must not
// go back from one frame line to the next, nor times from one seconds line to the next; the
// two kinds may be mixed, each line then waiting for its own moment and for the lines above.
// Scripts are checked as they would play: a touch up for a finger that is not down, a second
// press of a held button, a key up for a key that is not down and the like are errors.
class InputScript {
public:
    static InputScript Parse(std::string_view text, std::string_view source = "script");
    static InputScript Load(const std::string& path);

    bool ok() const { return !error_.has_value(); }
    const std::vector<InputScriptEvent>& events() const { return events_; }
    // The first bad line; set only when ok() is false.
    const std::optional<InputScriptError>& error() const { return error_; }

private:
    std::vector<InputScriptEvent> events_;
    std::optional<InputScriptError> error_;
};

}  // namespace engine
