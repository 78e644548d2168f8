#pragma once

// What a platform supplies to the engine. The core (the `engine` library) asks for each of
// these through the seam named here and nothing else of the machine; a platform build brings
// one implementation of each, chosen by CMake. The desktop's are today's code; a browser build
// (emscripten) brings its own behind the same seams. Everything here is declared, not
// included, so this header pulls no layer in; DESIGN.md has the same list.

namespace engine {

// Window and GL context. The backend opens the window and its OpenGL ES 3 context and adds its
// renderer to the world as a frame system whose Render draws the scene, uploading textures
// through IGraphicsDevice. Desktop: backend::SdlWindow, backend::GlRenderer (SDL2 + GLES3).
// Browser: a WebGL2 canvas, same shaders.
class IFrameSystem;
class IGraphicsDevice;

// Input events. The backend's frame system feeds Input (pointer, touches with finger ids,
// keys, focus) in PollInput; headless runs feed it from an input script. Desktop:
// backend::SdlInput. Browser: the canvas's pointer and key events.
class Input;

// Audio device. An IAudioDevice installed into Audio plays the named clips. Desktop:
// backend::SdlAudioDevice (SDL_mixer). Browser: Web Audio.
class IAudioDevice;

// Clock. The driver steps the World with fixed frame steps from its own clock; the core keeps
// game time as frame counts and never reads a wall clock. Desktop: std::chrono::steady_clock
// in the window run. Browser: requestAnimationFrame's time stamps.
class World;

// Durable file save. DurableFile writes a whole file so that a crash leaves the old or the new
// contents. Desktop: a temporary file, fsync, renameat2, fsync of the folder. Browser:
// IndexedDB, one record per file.
class DurableFile;

// Profile lock. ProfileLock keeps a second process off one profile. Desktop: flock on
// "<profile>.lock" holding the owner's process id. Browser: one tab holds a Web Lock.
class ProfileLock;

// URL opener. Application::OpenURL hands an http(s) address to the system browser. Desktop:
// posix_spawnp of xdg-open, no shell. Browser: window.open.
class Application;

// Web client. WebClient runs GET and form POST requests, completed on the main thread from
// the frame loop. Desktop: libcurl's multi interface behind WebTransfer. Browser: fetch.
class WebClient;

// The font. The game ships DejaVu Sans Bold in assets/fonts; the platform's text drawing reads
// it from Resources. Desktop: backend::TextAtlas (SDL_ttf). Browser: the same file through
// FreeType, or the canvas.
class Resources;

// Text case mapping. TextCase upper-cases by language. Desktop: ICU. A platform short of room
// (a phone, a page) may give a smaller mapping behind the same class.
class TextCase;

// Settings and data folders. Preferences::DefaultPath is where the profile lives when nothing
// names another; Settings reads the settings file the run is given. Desktop: $XDG_DATA_HOME (or
// ~/.local/share)/pancake and $XDG_CONFIG_HOME (or ~/.config)/pancake. Browser: IndexedDB.
class Preferences;
class Settings;

}  // namespace engine
