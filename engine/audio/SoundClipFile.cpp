/*
 * Finds a sound effect on disk and returns its bytes, or the reason it has none.
 */
#include "engine/audio/SoundClipFile.h"

#include "engine/core/Format.h"
#include "engine/io/FileReader.h"

namespace engine {

SoundClipFile::Read SoundClipFile::Find(const std::filesystem::path& folder,
                                        const std::string& clip) {
    for (const char* extension : {".wav", ".ogg"}) {
        const std::filesystem::path path = folder / (clip + extension);
        FileReader::Result file = FileReader::Read(path);
        if (file.ok())
            return {path, std::move(file.contents), {}};
        // Only a missing file lets the search go on: a .wav that exists but cannot be read ends
        // it, even with an .ogg beside it.
        if (file.status != FileReader::Status::Missing)
            return {path, {}, Format("Sound {0} cannot be read: {1}", path.string(), file.reason)};
    }
    return {{}, {}, Format("Sound \"{0}\" has no file in {1}", clip, folder.string())};
}

}  // namespace engine
