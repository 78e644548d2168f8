/*
 * Replaces a file so that its path holds either the old contents or the new, even across a power
 * loss. Replace creates missing folders, writes and syncs a temporary file beside the target,
 * renames it over the target and syncs the folder; that order carries the guarantee. A temporary
 * left by an interrupted run is recognised by its name and removed by RemoveStaleTemporaries,
 * while KeepAside moves a file to a free name instead of overwriting one. Failures come back as
 * false with a text in error.
 */
#include "engine/storage/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/io/ErrorText.h"
#include "engine/io/FileDescriptor.h"
#include "engine/storage/DurableCalls.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using durable::RenameNoReplace;
using durable::SyncDirectory;

// Replace's temporary files: "<name>.tmp-" and the six characters mkstemp picks.
constexpr const char* kTemporaryMark = ".tmp-";
// Replace builds its template with this count and IsTemporaryOf tests lengths with it. mkostemp
// requires the template to end in six X characters.
constexpr size_t kTemporaryRandom = 6;

std::atomic<uint64_t> replacements{0};

std::string Reason(const std::string& what, int error) {
    return what + ": " + ErrorText(error);
}

// A bare file name has an empty parent, which cannot be opened or listed as a folder, so "."
// stands for it.
fs::path DirectoryOf(const fs::path& path) {
    fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// write may take fewer bytes than offered: if 4 of 10 go out, the loop offers the other 6. A
// signal before any byte is written gives EINTR and a retry; other errors leave errno for the
// caller.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

// Parents are compared as spelled, so "a" and "./a" do not count as the same folder. For
// "save.dat" the prefix has 13 characters and a match has 19.
bool DurableFile::IsTemporaryOf(const fs::path& path, const fs::path& candidate) {
    if (candidate.parent_path() != path.parent_path())
        return false;
    const std::string prefix = path.filename().string() + kTemporaryMark;
    const std::string name = candidate.filename().string();
    return name.size() == prefix.size() + kTemporaryRandom && name.rfind(prefix, 0) == 0;
}

// Must not run while a Replace of the same path is under way, since its temporary matches too. A
// folder that cannot be listed ends the loop without an error.
void DurableFile::RemoveStaleTemporaries(const fs::path& path) {
    std::error_code listing;
    for (fs::directory_iterator it(DirectoryOf(path), listing), end; !listing && it != end;
         it.increment(listing)) {
        // Rebuilt with the path's own parent: for "save.dat" the listing of "." yields
        // "./save.dat.tmp-...", whose parent "." would not equal the empty one.
        const fs::path found = path.parent_path() / it->path().filename();
        std::error_code ignored;  // one that cannot go stays; the others still do
        if (IsTemporaryOf(path, found) && it->is_regular_file(ignored))
            fs::remove(found, ignored);
    }
}

bool DurableFile::MakeDirectories(const fs::path& directory, std::string& error) {
    std::vector<fs::path> missing;
    std::error_code code;
    // Noted before creation, as afterwards new folders look like old ones. A relative path ends at
    // an empty parent, while a root is its own parent and needs the break.
    for (fs::path at = directory; !at.empty() && !fs::exists(at, code); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    if (missing.empty())
        return true;
    fs::create_directories(directory, code);
    if (code) {
        error = "cannot create directory " + directory.string() + ": " + ErrorText(code);
        return false;
    }
    // A folder's entry lives in its parent, so the parent is synced, outermost first. If only "a"
    // exists, making "a/b/c" syncs "a" and then "a/b".
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (!SyncDirectory(DirectoryOf(*it), error))
            return false;
    return true;
}

bool DurableFile::Replace(const fs::path& path, std::string_view contents, std::string& error) {
    const fs::path directory = DirectoryOf(path);
    if (!MakeDirectories(directory, error))
        return false;

    std::string pattern = path.string() + kTemporaryMark + std::string(kTemporaryRandom, 'X');
    // Sits beside the target because rename cannot cross file systems. mkostemp writes the chosen
    // characters into pattern, so the name is taken from it afterwards.
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.Valid()) {
        error = Reason("cannot create a temporary file beside " + path.string(), errno);
        return false;
    }
    const fs::path temporary = pattern;
    auto fail = [&](const std::string& what) {
        // The message is made before unlink, which may set errno itself.
        error = Reason(what, errno);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteAll(fd.Get(), contents))
        return fail("cannot write " + temporary.string());
    // Without this the rename could reach the disk before the data, leaving the path with
    // incomplete contents after a power loss.
    if (::fsync(fd.Get()) != 0)
        return fail("cannot sync " + temporary.string());
    if (fd.Close() != 0)
        return fail("cannot close " + temporary.string());
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot rename " + temporary.string());
    // The new contents are already in place here and the temporary name is gone, so there is
    // nothing to unlink; false means the rename may not survive a power loss.
    if (!SyncDirectory(directory, error))
        return false;
    replacements.fetch_add(1, std::memory_order_relaxed);
    durable::Replaced(path);
    return true;
}

uint64_t DurableFile::Replacements() {
    return replacements.load(std::memory_order_relaxed);
}

bool DurableFile::KeepAside(const fs::path& path, fs::path& keptAs, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    // The stamp counts whole seconds, so a second file set aside within one gets "-2". The rename
    // itself reports a taken name, which leaves no gap between a check and the move.
    for (int attempt = 1; attempt < 10000; ++attempt) {
        fs::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        int result = RenameNoReplace(path, candidate);
        if (result == EEXIST)
            continue;
        if (result != 0) {
            error = Reason("cannot rename to " + candidate.string(), result);
            return false;
        }
        keptAs = candidate;
        // The file is aside either way; syncing only makes the move survive a power loss.
        std::string ignored;
        SyncDirectory(DirectoryOf(path), ignored);
        return true;
    }
    error = "no free name beside " + base;
    return false;
}

}  // namespace engine
