// The skin pictures of the host installation.
#pragma once

#include "tools/art.h"

#include "platform/bitmap.h"

#include <string>
#include <vector>

namespace art {

// ---- Skins ----

// The pictures of one skin: the background set and the button set (24-bit, laid out as
// ui/skin_layout.h says, where the skin-layer store cuts its pieces, reads its palette and
// measures its metric cells), and, for skins that have them, the background and list
// textures as separate pictures (written as JPEG).
struct SkinPictures {
  std::string name;
  platform::Bitmap backgroundSet;
  platform::Bitmap buttonSet;
  platform::Bitmap backTexture;  // empty when the skin has none
  platform::Bitmap listTexture;  // empty when the skin has none
};

// The skins: "default" and "Midnight".
std::vector<std::string> SkinNames();
SkinPictures Skin(const std::string& name);

// ---- Menu pictures ----

// The host's menu marks, 16 by 16, transparent in fuchsia: "radio", "check", "submenu".
platform::Bitmap MenuPicture(const std::string& name);

}  // namespace art
