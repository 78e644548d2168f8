/*
 * Writes each event that Input reports to a file as one line of script text. The constructor opens
 * the file and installs an observer, Line builds the text, and the destructor removes the
 * observer. Input holds one observer at a time, so only one recorder can be listening.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/CharConv.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {

namespace {

// The shortest text that reads back as the same float.
std::string Number(float value) {
    char text[32];
    // The characters written are not zero-terminated, so the string is built from the range up to
    // end.
    auto [end, error] = ToChars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string At(Vector2 position) {
    return Number(position.x) + ' ' + Number(position.y);
}

// These numbers must agree with the order of kButtonNames in InputScript.cpp, or a replay would
// press a different button.
const char* ButtonName(int button) {
    switch (button) {
        case 1:
            return "right";
        case 2:
            return "middle";
        default:
            return "left";
    }
}

}  // namespace

InputRecorder::InputRecorder(const World& world, const std::string& path)
    : world_(world), out_(path, std::ios::out | std::ios::trunc) {
    ok_ = static_cast<bool>(out_);
    if (!ok_)
        return;
    out_ << "# Recorded input: one event a line, by frame number.\n";
    out_.flush();
    // The lambda holds this, so the recorder must stay in place while installed; copying is
    // deleted and the destructor unregisters it.
    Input::SetObserver([this](const InputScriptEvent& event) {
        out_ << Line(event, world_.frameCount()) << '\n';
        // Flushed line by line, so a session that ends in a crash keeps what was recorded.
        out_.flush();
    });
}

InputRecorder::~InputRecorder() {
    // A recorder that failed to open installed nothing, and must not remove someone else's
    // observer.
    if (ok_)
        Input::SetObserver({});
}

std::string InputRecorder::Line(const InputScriptEvent& event, std::int64_t frame) {
    using Action = InputScriptEvent::Action;
    // A press of button 1 at (10, 20.5) in frame 42 becomes "42 press right 10 20.5".
    std::string line = std::to_string(frame) + ' ';
    const std::string finger = std::to_string(event.fingerId) + ' ';
    switch (event.action) {
        case Action::Press:
            return line + "press " + ButtonName(event.button) + ' ' + At(event.position);
        case Action::Release:
            return line + "release " + ButtonName(event.button) + ' ' + At(event.position);
        case Action::Move:
            return line + "move " + At(event.position);
        case Action::TouchDown:
            return line + "touch down " + finger + At(event.position);
        case Action::TouchMove:
            return line + "touch move " + finger + At(event.position);
        case Action::TouchUp:
            return line + "touch up " + finger + At(event.position);
        case Action::KeyDown:
            return line + "key down " + std::string(ToString(event.key));
        case Action::KeyUp:
            return line + "key up " + std::string(ToString(event.key));
        case Action::KeyTap:
            return line + "key " + std::string(ToString(event.key));
    }
    return line;
}

}  // namespace engine
