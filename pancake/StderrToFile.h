#pragma once

#include <string>

// Sends whatever is written on standard error to the end of a file while it lives, then puts
// standard error back. Libraries print there on their own (the sound system's complaints when
// a machine has no sound card); in a window run those belong in the log file, not on the
// terminal. A file that cannot be opened leaves standard error as it is.
class StderrToFile {
public:
    explicit StderrToFile(const std::string& path);
    ~StderrToFile();
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int saved_ = -1;
};
