/*
 * Turns the file type bits of a stat mode into a phrase for a message.
 */
#include "engine/io/FileKind.h"

#include <sys/stat.h>

namespace engine {

std::string DescribeNotARegularFile(mode_t mode) {
    if (S_ISDIR(mode))
        return "it is a directory";
    // A regular file's mode would also end as "something else", so callers test S_ISREG first.
    const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something else";
    return std::string("it is ") + kind + ", not a regular file";
}

}  // namespace engine
