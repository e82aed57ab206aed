/*
 * Renders the screen or one window into a bitmap and writes it as a PNG file. An empty bitmap
 * counts as failure, and no file is written for it.
 */
#include "host/screenshot.h"

#include "platform/bitmap.h"
#include "platform/compositor.h"
#include "toolkit/png_file.h"

namespace host {

bool SaveScreenshot(const std::string& path) {
  platform::Bitmap picture;
  platform::RenderScreen(picture);
  return !picture.Empty() && toolkit::SavePngFile(path, picture);
}

bool SaveWindowShot(platform::WindowId window, const std::string& path) {
  platform::Bitmap picture;
  return platform::RenderWindow(window, picture) && !picture.Empty() &&
         toolkit::SavePngFile(path, picture);
}

}  // namespace host
