#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// An advisory lock (flock) on one profile, held while the object lives, so two game processes
// never write the same preferences. The lock file "<profile>.lock" beside the profile holds the
// owner's process id, for the message the second process gives. The file stays when the lock
// goes: deleting it would let a third process lock a file nobody else can see.
class ProfileLock {
public:
    struct Acquired;

    // Creates the profile's folder when needed. A file system without locks is allowed: the
    // lock is then empty in effect, and `warning` says so.
    static Acquired Acquire(const std::filesystem::path& profile, std::string* warning = nullptr);

    static std::filesystem::path LockPath(const std::filesystem::path& profile);

    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

struct ProfileLock::Acquired {
    std::optional<ProfileLock> lock;
    // Set exactly when lock is empty: "the profile ... is in use by process 4242 (pancake)".
    std::string error;
};

}  // namespace engine
