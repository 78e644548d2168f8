/*
 * Takes the profile's lock without waiting and tells a refused process who holds it. Acquire makes
 * the folder, opens the lock file, tries flock, and only after winning writes its own process id
 * there; a process that loses reads that id through Owner. The flock alone decides: the file's
 * text just words the message, so an id left by a finished process locks nobody out.
 */
#include "engine/storage/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <utility>

#include "engine/core/Format.h"
#include "engine/io/ErrorText.h"
#include "engine/io/FileReader.h"
#include "engine/storage/DurableFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// "process 4242 (pancake)", or "another process" when the lock file does not say.
std::string Owner(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    long pid = 0;
    const char* end = text + (got > 0 ? got : 0);
    // Parsing stops at the newline, so "4242\n" gives 4242. An empty file, as between the winner's
    // open and its write, gives an error and the vague answer.
    auto [at, error] = std::from_chars(text, end, pid);
    if (error != std::errc() || at == text || pid <= 0)
        return "another process";
    std::string owner = "process " + std::to_string(pid);
    FileReader::Result name = FileReader::Read("/proc/" + std::to_string(pid) + "/comm", 256);
    while (!name.contents.empty() && name.contents.back() == '\n')
        name.contents.pop_back();
    if (name.ok() && !name.contents.empty())
        owner += " (" + name.contents + ")";
    return owner;
}

}  // namespace

ProfileLock::Acquired ProfileLock::Acquire(const fs::path& profile, std::string* warning) {
    const fs::path path = LockPath(profile);
    if (fs::path folder = profile.parent_path(); !folder.empty()) {
        std::string ignored;  // a failure shows in the open below
        DurableFile::MakeDirectories(folder, ignored);
    }
    // No O_TRUNC, since the lock is not won yet and the owner's id would be wiped. O_CLOEXEC keeps
    // a started program from inheriting the descriptor and holding the lock on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return {std::nullopt, Format("cannot lock the profile {0}: cannot open {1}: {2}",
                                     profile.string(), path.string(), ErrorText(errno))};
    // Owns the descriptor from here, so a refusal closes it on return, after Owner has read from
    // it.
    ProfileLock lock(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            return {std::nullopt,
                    Format("the profile {0} is in use by {1}", profile.string(), Owner(fd))};
        if (warning)
            *warning = Format("cannot lock the profile {0} ({1}); another instance could write it",
                              profile.string(), ErrorText(error));
        return {std::move(lock), {}};
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only a message depends on it: a failure to write it is no reason to stop.
    [[maybe_unused]] const bool written =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    return {std::move(lock), {}};
}

}  // namespace engine
