#include "engine/io/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/io/ErrorText.h"
#include "engine/io/FileDescriptor.h"
#include "engine/io/FileKind.h"

namespace engine {

namespace {

FileReader::Result Failure(FileReader::Status status, std::string reason, int error = 0) {
    FileReader::Result result;
    result.status = status;
    result.reason = std::move(reason);
    result.errorNumber = error;
    return result;
}

}  // namespace

std::string FileReader::DescribeSize(size_t bytes) {
    constexpr size_t kKiB = 1024, kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0)
        return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileReader::Result FileReader::Read(const std::filesystem::path& path, size_t maxSize) {
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    // No controlling terminal either, should the path name one.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Failure(Status::Missing, ErrorText(error), error);
        // A socket cannot be opened at all (ENXIO): say what it is rather than why.
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return Failure(Status::NotAFile, DescribeNotARegularFile(info.st_mode));
        return Failure(Status::Failed, ErrorText(error), error);
    }
    struct stat info;
    if (::fstat(fd.Get(), &info) != 0) {
        const int error = errno;
        return Failure(Status::Failed, ErrorText(error), error);
    }
    if (!S_ISREG(info.st_mode))
        return Failure(Status::NotAFile, DescribeNotARegularFile(info.st_mode));
    const std::string tooLarge =
        "it is larger than " + DescribeSize(maxSize) + ", the most read from one file";
    if (static_cast<unsigned long long>(info.st_size) > maxSize)
        return Failure(Status::TooLarge, tooLarge);
    // A regular file never blocks; reading in blocking mode keeps EAGAIN out of the loop.
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);

    Result result;
    // The size is only a hint: files under /proc say 0, and a file may grow while read.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            return Failure(Status::Failed, ErrorText(error), error);
        }
        if (got == 0)
            break;
        if (result.contents.size() + static_cast<size_t>(got) > maxSize)
            return Failure(Status::TooLarge, tooLarge);
        result.contents.append(buffer, static_cast<size_t>(got));
    }
    result.status = Status::Ok;
    return result;
}

}  // namespace engine
