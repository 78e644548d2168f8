/*
 * Keeps one object in charge of closing the lock's descriptor as a ProfileLock moves, with -1
 * standing for nothing to close.
 */
#include "engine/storage/ProfileLock.h"

#include <unistd.h>

#include <utility>

namespace engine {

namespace fs = std::filesystem;

fs::path ProfileLock::LockPath(const fs::path& profile) {
    fs::path lock = profile;
    lock += ".lock";
    return lock;
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        // Without this close the descriptor being replaced would leak and its lock would stay
        // held.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0)
        ::close(fd_);  // releases the lock
}

}  // namespace engine
