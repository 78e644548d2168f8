#include "engine/storage/DurableCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/io/ErrorText.h"
#include "engine/io/FileDescriptor.h"

namespace engine::durable {

namespace fs = std::filesystem;

bool SyncDirectory(const fs::path& directory, std::string& error) {
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) {
        error = "cannot open directory " + directory.string() + ": " + ErrorText(errno);
        return false;
    }
    if (::fsync(fd.Get()) != 0) {
        error = "cannot sync directory " + directory.string() + ": " + ErrorText(errno);
        return false;
    }
    return true;
}

int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot rename exclusively: a hard link is exclusive too.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Not linkable (a directory, say): check, then rename.
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The rename and the folder's sync already made it lasting.
void Replaced(const fs::path&) {}

}  // namespace engine::durable
