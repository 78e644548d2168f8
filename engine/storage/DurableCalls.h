#pragma once

// Internal to engine/storage: the system calls DurableFile needs that differ by platform.

#include <filesystem>
#include <string>

namespace engine::durable {

// Makes the folder's entries (a rename into it, a new file) survive a power loss.
bool SyncDirectory(const std::filesystem::path& directory, std::string& error);

// Renames without replacing an existing target. Returns 0, or the errno of the failure
// (EEXIST when the target is taken).
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Called after every completed replace, for a platform whose files reach lasting storage in a
// step of their own.
void Replaced(const std::filesystem::path& path);

}  // namespace engine::durable
