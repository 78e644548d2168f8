#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

// Why a file of this mode is not the regular file the game wanted: "it is a directory", "it
// is a FIFO, not a regular file".
std::string DescribeNotARegularFile(mode_t mode);

}  // namespace engine
