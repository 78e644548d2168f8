/*
 * Parses a text of timed input lines into a list of events, or into one error for the first bad
 * line. Parse cuts the text into lines, strips comments, splits the words and hands them to a
 * ScriptReader, which reads the time and then the action, checking both against what earlier lines
 * left held. Helpers report trouble by throwing LineError, which Parse catches and completes with
 * the source and line number. Load reads a file and passes its contents to Parse.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/CharConv.h"
#include "engine/core/Format.h"
#include "engine/io/FileReader.h"

namespace engine {

namespace {

using Action = InputScriptEvent::Action;

// The position of a name is its button number, which ReadButton stores in the event; buttonsHeld_
// takes its size from here.
constexpr std::array<std::string_view, 3> kButtonNames = {"left", "right", "middle"};

// Thrown inside the parser only, to stop at the first bad line.
struct LineError {
    std::string message;
};

// Changes ASCII letters only, so the result does not depend on the locale and other bytes pass
// through untouched.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The words are views into the caller's text and last only as long as it does. A carriage return
// counts as a blank, so Windows line endings do no harm: "5 press  10 20\r" gives 5, press, 10 and
// 20.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') {
            ++end;
        }
        // False only when blanks ran to the end of the line, which leaves no word to add.
        if (end > i) {
            words.push_back(line.substr(i, end - i));
        }
        i = end;
    }
    return words;
}

template <class T>
bool ParseWhole(std::string_view word, T& value) {
    const char* end = word.data() + word.size();
    const auto result = FromChars(word.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12x" would pass as 12 without
    // the check that the whole word was used.
    return result.ec == std::errc() && result.ptr == end;
}

bool IsDigits(std::string_view word) {
    // An empty word needs its own test, because find_first_not_of returns npos for it as well.
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// Accepts "30" as frame 30 and "0.5s" as half a second. "-3" and "-1s" get messages of their own,
// and other words reach the general error at the end.
void ParseWhen(std::string_view word, InputScriptEvent& event) {
    if (word.size() > 1 && (word.back() == 's' || word.back() == 'S')) {
        const std::string_view number = word.substr(0, word.size() - 1);
        double seconds = 0.0;
        // The list of characters shuts out spelled-out values such as "inf" and "nan", which a
        // number parser may accept. If any test here fails, control drops to the general error.
        if (number.find_first_not_of("0123456789.eE+-") == std::string_view::npos &&
            ParseWhole(number, seconds) && std::isfinite(seconds)) {
            if (seconds < 0.0) {
                throw LineError{Format("negative time '{0}'", word)};
            }
            event.inSeconds = true;
            event.seconds = seconds;
            return;
        }
    } else if (IsDigits(word)) {
        // The word is known to be all digits, so the failure left to report is a number that does
        // not fit.
        if (!ParseWhole(word, event.frame)) {
            throw LineError{Format("frame number '{0}' is too large", word)};
        }
        return;
    } else if (word.size() > 1 && word[0] == '-' && IsDigits(word.substr(1))) {
        throw LineError{Format("negative frame '{0}'", word)};
    }
    throw LineError{Format("expected a frame number or a time like 0.5s, got '{0}'", word)};
}

float ParseCoordinate(std::string_view word) {
    float value = 0.0f;
    // Minus signs and exponents are allowed: a position may be negative, and the recorder may
    // write very small values as exponents.
    if (word.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
        !ParseWhole(word, value) || !std::isfinite(value)) {
        throw LineError{Format("bad coordinate '{0}'", word)};
    }
    return value;
}

Vector2 ParsePosition(std::string_view x, std::string_view y) {
    return {ParseCoordinate(x), ParseCoordinate(y)};
}

int ParseFinger(std::string_view word) {
    int id = 0;
    // IsDigits turns away "-1", which ParseWhole alone would accept; ParseWhole turns away numbers
    // too large for an int.
    if (!IsDigits(word) || !ParseWhole(word, id)) {
        throw LineError{Format("bad finger id '{0}' (a whole number from 0)", word)};
    }
    return id;
}

KeyCode ParseKey(std::string_view word) {
    const auto key = KeyCodeFromName(word);
    if (!key) {
        throw LineError{Format("unknown key '{0}'", word)};
    }
    return *key;
}

// Reads lines into events, keeping what is held so that it can reject a line that could not
// happen at that point of the replay.
class ScriptReader {
public:
    // Needs at least one word, since words[0] is read unchecked; Parse skips empty lines for this
    // reason. The time is checked before the action, so a line with both wrong reports the time.
    InputScriptEvent Read(int line, const std::vector<std::string_view>& words) {
        InputScriptEvent event;
        event.line = line;
        ParseWhen(words[0], event);
        CheckOrder(event);
        if (words.size() < 2) {
            throw LineError{Format("missing action after '{0}'", words[0])};
        }
        const std::string action = Lower(words[1]);
        const std::vector<std::string_view> args(words.begin() + 2, words.end());
        if (action == "press" || action == "release") {
            ReadButton(action, args, event);
        } else if (action == "move") {
            if (args.size() != 2) {
                throw LineError{"'move' takes X Y"};
            }
            event.action = Action::Move;
            event.position = ParsePosition(args[0], args[1]);
        } else if (action == "touch") {
            ReadTouch(args, event);
        } else if (action == "key") {
            ReadKey(args, event);
        } else {
            throw LineError{Format("unknown action '{0}'", words[1])};
        }
        // Comes last, so the line becomes the new mark only once all of it has been accepted.
        Remember(event);
        return event;
    }

private:
    // Frames and seconds are checked as two separate sequences. After "10 ..." and "0.5s ...", a
    // line at frame 9 fails against frame 10, while the seconds play no part. Equal times pass, so
    // several events can share a frame.
    void CheckOrder(const InputScriptEvent& event) {
        if (event.inSeconds) {
            if (lastSeconds_ && event.seconds < lastSeconds_->value) {
                throw LineError{Format("time {0}s goes back from {1}s on line {2}", event.seconds,
                                       lastSeconds_->value, lastSeconds_->line)};
            }
        } else if (lastFrame_ && event.frame < lastFrame_->value) {
            throw LineError{Format("frame {0} goes back from frame {1} on line {2}", event.frame,
                                   lastFrame_->value, lastFrame_->line)};
        }
    }

    void Remember(const InputScriptEvent& event) {
        if (event.inSeconds) {
            lastSeconds_ = Mark<double>{event.seconds, event.line};
        } else {
            lastFrame_ = Mark<std::int64_t>{event.frame, event.line};
        }
    }

    void ReadButton(const std::string& action, const std::vector<std::string_view>& args,
                    InputScriptEvent& event) {
        if (args.size() != 2 && args.size() != 3) {
            throw LineError{Format("'{0}' takes [left|right|middle] X Y", action)};
        }
        // The button name may be left out, and then the left button is meant.
        event.button = 0;
        if (args.size() == 3) {
            const std::string name = Lower(args[0]);
            const auto found = std::find(kButtonNames.begin(), kButtonNames.end(), name);
            if (found == kButtonNames.end()) {
                throw LineError{Format("unknown button '{0}' (left, right or middle)", args[0])};
            }
            event.button = static_cast<int>(found - kButtonNames.begin());
        }
        // Counted from the end, so that both forms work: "10 20" uses words 0 and 1, "right 10 20"
        // uses words 1 and 2.
        event.position = ParsePosition(args[args.size() - 2], args[args.size() - 1]);
        const std::string_view name = kButtonNames[static_cast<size_t>(event.button)];
        // A reference, so the assignments below update the array for the lines that follow.
        bool& held = buttonsHeld_[static_cast<size_t>(event.button)];
        if (action == "press") {
            if (held) {
                throw LineError{Format("the {0} button is already pressed", name)};
            }
            event.action = Action::Press;
            held = true;
        } else {
            if (!held) {
                throw LineError{Format("the {0} button is not pressed", name)};
            }
            event.action = Action::Release;
            held = false;
        }
    }

    void ReadTouch(const std::vector<std::string_view>& args, InputScriptEvent& event) {
        if (args.size() != 4) {
            throw LineError{"'touch' takes down|move|up ID X Y"};
        }
        const std::string phase = Lower(args[0]);
        if (phase != "down" && phase != "move" && phase != "up") {
            throw LineError{Format("unknown touch action '{0}' (down, move or up)", args[0])};
        }
        event.fingerId = ParseFinger(args[1]);
        event.position = ParsePosition(args[2], args[3]);
        const bool isDown = fingersDown_.count(event.fingerId) > 0;
        if (phase == "down") {
            if (isDown) {
                throw LineError{Format("finger {0} is already down", event.fingerId)};
            }
            event.action = Action::TouchDown;
            fingersDown_.insert(event.fingerId);
            return;
        }
        // Both move and up get here, and both need a finger that an earlier line put down.
        if (!isDown) {
            throw LineError{Format("finger {0} is not down", event.fingerId)};
        }
        if (phase == "move") {
            event.action = Action::TouchMove;
        } else {
            event.action = Action::TouchUp;
            fingersDown_.erase(event.fingerId);
        }
    }

    void ReadKey(const std::vector<std::string_view>& args, InputScriptEvent& event) {
        if (args.empty() || args.size() > 2) {
            throw LineError{"'key' takes [down|up] NAME"};
        }
        // The name is the last word in both forms, "key NAME" and "key down NAME".
        event.key = ParseKey(args.back());
        const std::string_view name = ToString(event.key);
        const bool isDown = keysDown_.count(event.key) > 0;
        if (args.size() == 1) {
            if (isDown) {
                throw LineError{Format("key '{0}' is already down", name)};
            }
            // A tap is down and up in one event, so keysDown_ stays as it is and the same key can
            // be tapped again.
            event.action = Action::KeyTap;
            return;
        }
        const std::string change = Lower(args[0]);
        if (change == "down") {
            if (isDown) {
                throw LineError{Format("key '{0}' is already down", name)};
            }
            event.action = Action::KeyDown;
            keysDown_.insert(event.key);
        } else if (change == "up") {
            if (!isDown) {
                throw LineError{Format("key '{0}' is not down", name)};
            }
            event.action = Action::KeyUp;
            keysDown_.erase(event.key);
        } else {
            throw LineError{Format("unknown key action '{0}' (down or up)", args[0])};
        }
    }

    template <class T>
    struct Mark {
        T value;
        int line;
    };
    // Both marks are empty until a line of their kind has been read, so the first time of each
    // kind has nothing to go back from.
    std::optional<Mark<std::int64_t>> lastFrame_;
    std::optional<Mark<double>> lastSeconds_;
    std::array<bool, kButtonNames.size()> buttonsHeld_{};
    std::set<int> fingersDown_;
    std::set<KeyCode> keysDown_;
};

}  // namespace

std::string InputScriptError::ToString() const {
    // Lines count from 1; Load uses 0 for trouble with the file as a whole, where a line number
    // would mean nothing.
    if (line <= 0) {
        return Format("{0}: {1}", source, message);
    }
    return Format("{0}:{1}: {2}", source, line, message);
}

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    ScriptReader reader;
    int lineNumber = 0;
    size_t start = 0;
    // With "a\nb" the first pass sets start to 2 and the second to 4, past the size of 3, which
    // ends the loop. Equality is let in, so an empty text or the end after a final newline is one
    // more blank line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Split(line);
        if (words.empty()) {
            continue;
        }
        try {
            script.events_.push_back(reader.Read(lineNumber, words));
        } catch (const LineError& error) {
            // Events from the good lines before this one are dropped, so a script with an error
            // never plays in part.
            script.events_.clear();
            script.error_ = InputScriptError{std::string(source), lineNumber, error.message};
            return script;
        }
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    InputScript script;
    auto fail = [&](std::string message) {
        script.error_ = InputScriptError{path, 0, std::move(message)};
        return script;
    };
    FileReader::Result read = FileReader::Read(path);
    if (read.status == FileReader::Status::Missing) {
        return fail("cannot open the input script: " + read.reason);
    }
    if (!read.ok()) {
        return fail("cannot read the input script: " + read.reason);
    }
    return Parse(read.contents, path);
}

}  // namespace engine
