#include "engine/io/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/io/ErrorText.h"
#include "engine/io/FileDescriptor.h"
#include "engine/io/FileKind.h"

namespace engine {

namespace {

bool IsNullDevice(const struct stat& info) {
    struct stat null;
    return S_ISCHR(info.st_mode) && ::stat("/dev/null", &null) == 0 && info.st_rdev == null.st_rdev;
}

}  // namespace

std::string OutputFile::Prepare(const std::filesystem::path& path, Terminal terminal) {
    // Non-blocking: a FIFO with no reader then fails at once (ENXIO) instead of waiting, and
    // one with a reader is refused below. Not truncated yet: only a regular file may be.
    FileDescriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    struct stat info;
    if (fd.Get() < 0) {
        const int error = errno;
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return DescribeNotARegularFile(info.st_mode);
        return ErrorText(error);
    }
    if (::fstat(fd.Get(), &info) != 0)
        return ErrorText(errno);
    if (S_ISREG(info.st_mode)) {
        if (::ftruncate(fd.Get(), 0) != 0)
            return ErrorText(errno);
        return {};
    }
    if (IsNullDevice(info))
        return {};
    if (::isatty(fd.Get()))
        return terminal == Terminal::Allowed ? std::string()
                                             : std::string("it is a terminal, not a regular file");
    return DescribeNotARegularFile(info.st_mode);
}

}  // namespace engine
