/*
 * Turns an error number into text by searching a fixed table first and asking the C library only
 * when the number is not there. The error_code overload unwraps codes that carry an errno and
 * sends them down the same path, so both forms word the same error alike.
 */
#include "engine/io/ErrorText.h"

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

struct Wording {
    int error;
    const char* text;
};

// glibc's words, which the desktop has always shown.
constexpr Wording kWords[] = {
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {EINTR, "Interrupted system call"},
    {EIO, "Input/output error"},
    {ENXIO, "No such device or address"},
    {EBADF, "Bad file descriptor"},
    {EAGAIN, "Resource temporarily unavailable"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EBUSY, "Device or resource busy"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {ENODEV, "No such device"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {ENFILE, "Too many open files in system"},
    {EMFILE, "Too many open files"},
    {ETXTBSY, "Text file busy"},
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {EROFS, "Read-only file system"},
    {EMLINK, "Too many links"},
    {ENAMETOOLONG, "File name too long"},
    {ENOSYS, "Function not implemented"},
    {ENOTEMPTY, "Directory not empty"},
    {ELOOP, "Too many levels of symbolic links"},
    {EOPNOTSUPP, "Operation not supported"},
    {EDQUOT, "Disk quota exceeded"},
};

}  // namespace

std::string ErrorText(int error) {
    // The first matching row wins, so a second row for an equal number (EWOULDBLOCK is EAGAIN on
    // Linux) would never be reached.
    for (const Wording& wording : kWords)
        if (wording.error == error)
            return wording.text;
    return std::strerror(error);
}

std::string ErrorText(const std::error_code& code) {
    // Both categories hold errno values on POSIX, so ENOENT from either one finds its row. Other
    // categories number their errors their own way, and their values would pick unrelated rows.
    if (code.category() == std::generic_category() || code.category() == std::system_category())
        return ErrorText(code.value());
    return code.message();
}

}  // namespace engine
