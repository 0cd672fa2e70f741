/*
 * Plugs desktop features into the engine's hooks: opening a link starts xdg-open as a separate
 * process, and clipboard reads and writes go through SDL when a window is in use.
 */
#include "platform/render/DesktopServices.h"

#include <SDL.h>
#include <spawn.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SystemInfo.h"

extern char** environ;

namespace engine {

namespace {

// Hands a URL to the desktop's opener as one argument, never through a shell.
bool OpenWithDesktop(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // Returns an error number rather than setting errno. Zero means only that the process started,
  // not that the link opened.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Log::Error("cannot start xdg-open for a link to " + UrlOpener::HostOf(url));
    return false;
  }
  return true;
}

}  // namespace

void DesktopServices::Install(bool headless) {
  UrlOpener::InstallHook(OpenWithDesktop);
  if (headless) return;
  Clipboard::InstallHooks(
      [] {
        // SDL's buffer belongs to the caller, so the text is copied out before it is freed.
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
      },
      [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

}  // namespace engine
