#pragma once

#include <ostream>
#include <string>

// The autoplay's output: the level lines, and under them on a terminal a bar of the levels
// played that each new line pushes down.
class ProgressLine {
public:
    ProgressLine(std::ostream& out, int total, bool terminal)
        : out_(out), total_(total), terminal_(terminal) {}

    // The empty bar, before the first level ends.
    void Start();
    void Print(const std::string& line, int done);
    // Takes the bar away, so what follows starts on a clean line.
    void Finish();

private:
    void Bar(int done);

    std::ostream& out_;
    int total_;
    bool terminal_;
    bool shown_ = false;
};
