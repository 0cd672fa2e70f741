#pragma once
// The screen: a frame of the fixed portrait design size (DesignSize.h) drawn by
// the cameras, shown in a window scaled to fit (letterboxed), or kept in
// memory only when headless (SDL's dummy video driver, or asked for).

#include <memory>

#include "platform/engine/DesignSize.h"
#include "platform/render/Texture2D.h"

namespace engine {

class Camera;

class Display {
 public:
  /// Opens the window (unless headless or the video driver is "dummy"), the design size
  /// scaled to fit 90% of the desktop. Safe to call again.
  /// Returns false, logging why, when a window was asked for and could not be made
  /// (the frame still renders headless then).
  static bool Open(bool headless, const char* title = "Cushion");
  static void Close();
  static bool hasWindow();

  /// The screen frame, y up. Cameras without a target draw here.
  static Texture2D& frame();
  static int width() { return kDesignWidth; }
  static int height() { return kDesignHeight; }
  /// Shows the frame in the window (no-op when headless).
  static void Present();
};

/// Renders every camera once a frame, between PostLateUpdate and EndOfFrame.
class RenderPipeline {
 public:
  /// Opens the display and installs the frame's renderer.
  static void Install(bool headless);
  /// Clears the screen frame, draws every enabled camera in depth order, and presents.
  static void RenderFrame();
  /// A copy of the last rendered screen frame.
  static std::shared_ptr<Texture2D> CaptureScreen();
  /// Renders one camera now into a new texture of the given size (it starts transparent; the
  /// camera's clear flags apply as usual), leaving the camera's own target as it was.
  static std::shared_ptr<Texture2D> CaptureCamera(Camera& camera, int width, int height);
  /// Renders the frame now and writes it as a PNG file.
  static bool CaptureScreenshot(const std::string& path);
  /// Frames rendered since start-up.
  static long frameCount();
  /// Switches drawing off (the frame keeps its last picture); for runs that never look at pixels.
  static void SetEnabled(bool on);
  static bool enabled();
};

}  // namespace engine
