/*
 * Points the process's standard error descriptor at an already existing file and restores it on
 * destruction.
 */
#include "pancake/StderrToFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

StderrToFile::StderrToFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return;
    // Text buffered so far must reach the old target before the descriptor changes.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0 && ::dup2(file, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(file);
}

StderrToFile::~StderrToFile() {
    if (saved_ < 0)
        return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}
