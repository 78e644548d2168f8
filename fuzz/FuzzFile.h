#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"

// A file in memory that loaders read by path, as they read the real one: each input replaces
// its contents. Faster than the disk, and nothing is left behind.
class FuzzFile {
public:
    FuzzFile() : fd_(::memfd_create("fuzz", 0)) { FUZZ_CHECK(fd_ >= 0); }
    ~FuzzFile() { ::close(fd_); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    // The path, valid while this lives.
    const std::string& Write(const uint8_t* data, size_t size) {
        FUZZ_CHECK(::ftruncate(fd_, 0) == 0);
        FUZZ_CHECK(::pwrite(fd_, data, size, 0) == static_cast<ssize_t>(size));
        return path_;
    }

private:
    int fd_;
    std::string path_ = "/proc/self/fd/" + std::to_string(fd_);
};
