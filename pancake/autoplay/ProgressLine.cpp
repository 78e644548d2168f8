/*
 * Prints lines to a stream while keeping a progress bar as the last line of a terminal: a print
 * wipes the bar, writes its text and draws the bar again below.
 */
#include "pancake/autoplay/ProgressLine.h"

namespace {
constexpr int kBarWidth = 40;
// Back to the line's start and clear it.
constexpr const char* kClear = "\r\033[K";
}  // namespace

void ProgressLine::Start() {
    if (terminal_) {
        Bar(0);
        out_.flush();
    }
}

void ProgressLine::Print(const std::string& line, int done) {
    if (shown_)
        out_ << kClear;
    out_ << line << '\n';
    if (terminal_)
        Bar(done);
    out_.flush();
}

void ProgressLine::Bar(int done) {
    // Integer division rounds down, so 3 of 10 fills 12 of the 40 cells; a total of 0 draws a full
    // bar instead of dividing by zero. `done` must lie between 0 and the total, or one of the
    // repeat counts below goes negative before its cast.
    const int filled = total_ > 0 ? kBarWidth * done / total_ : kBarWidth;
    out_ << '[' << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kBarWidth - filled), '.') << "] " << done << '/'
         << total_ << " levels";
    shown_ = true;
}

void ProgressLine::Finish() {
    if (shown_)
        out_ << kClear;
    shown_ = false;
    out_.flush();
}
