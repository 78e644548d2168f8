#pragma once

#include <string>
#include <system_error>

namespace engine {

// What a failed system call's error means, in our words for the errors a file or process call
// gives, so a message reads the same on every platform: the C libraries word them apart
// (glibc's "Too many levels of symbolic links" is the page's "Symbolic link loop"). Others get
// the C library's words.
std::string ErrorText(int error);
// The same for a code of the system's errors; any other category words its own.
std::string ErrorText(const std::error_code& code);

}  // namespace engine
