#pragma once

// What a platform supplies to the engine. The core (the `engine` library) asks for each of
// these through the seam named here and nothing else of the machine; a platform build brings
// one implementation of each, chosen by CMake (PANCAKE_PLATFORM: desktop, or web under
// emscripten), from the desktop/ or web/ folder beside the seam's header. Everything here is
// declared, not included, so this header pulls no layer in; DESIGN.md has the same list.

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
// contents; the calls that differ are in storage/DurableCalls.h. Desktop: a temporary file,
// fsync, renameat2, fsync of the folder. Browser: the same steps in memory, then the profile's
// folder copied to IndexedDB.
class DurableFile;

// Profile lock. ProfileLock keeps a second process off one profile. Desktop: flock on
// "<profile>.lock" holding the owner's process id. Browser: a Web Lock the page takes before
// the game starts; a second tab is told the profile is in use.
class ProfileLock;

// URL opener. Application::OpenURL hands an http(s) address to Application::SpawnOpener, after
// the platform's kSystemOpener (platform/SystemOpener.h). Desktop: posix_spawnp of xdg-open, no
// shell. Browser: window.open.
class Application;

// Web client. WebClient runs GET and form POST requests, completed on the main thread from
// the frame loop; WebTransfer::Wire is the platform's side of one request. Desktop: libcurl's
// multi interface. Browser: emscripten_fetch, polled each frame.
class WebClient;

// The font. The game ships DejaVu Sans, bold and regular, in assets/fonts; the text drawing reads
// it from Resources. Desktop: backend::TextAtlas (SDL_ttf). Browser: the same file through
// FreeType, or the canvas.
class Resources;

// Text case mapping. TextCase upper-cases by language. Desktop: ICU. Browser: SmallTextCase's
// table of Latin, Greek and Cyrillic letters, held to ICU's answers by a desktop test.
class TextCase;

// Settings and data folders. UserFolder (storage/UserFolders.h) gives the game's data, config
// and state folders; Preferences::DefaultPath puts the profile in the first. Desktop: the XDG
// folders. Browser: /profile/pancake, a folder the page keeps in IndexedDB.
enum class UserFolderKind;

}  // namespace engine
