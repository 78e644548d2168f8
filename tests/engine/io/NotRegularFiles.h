#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/storage/TempDir.h"

namespace io_testing {

// What is not a regular file, made in a fresh folder, with the words the readers use for it: a
// FIFO with no writer or reader (a blocking open of it hangs), a bound socket, a folder, and
// /dev/zero.
class NotRegularFiles {
public:
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };

    NotRegularFiles() {
        EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, (dir / "sock").c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        std::filesystem::create_directory(dir / "folder");
    }
    ~NotRegularFiles() { ::close(socket_); }
    NotRegularFiles(const NotRegularFiles&) = delete;
    NotRegularFiles& operator=(const NotRegularFiles&) = delete;

    std::vector<Case> Cases() const {
        return {{dir / "fifo", "it is a FIFO, not a regular file"},
                {dir / "sock", "it is a socket, not a regular file"},
                {"/dev/zero", "it is a character device, not a regular file"},
                {dir / "folder", "it is a directory"}};
    }

    storage_testing::TempDir dir;

private:
    int socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
};

}  // namespace io_testing
