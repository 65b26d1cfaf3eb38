#include "platform/gui/FontConfigLoader.h"

#include <system_error>

#include <fontconfig/fontconfig.h>

namespace kurlo {

void TFontConfigLoader::Start() noexcept {
  if (Thread_.joinable()) return;
  try {
    // A failure here is not reported: fontconfig is initialised again, and fails the same way,
    // when Qt first asks for a font.
    Thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

void TFontConfigLoader::Wait() noexcept {
  if (Thread_.joinable()) Thread_.join();
}

}  // namespace kurlo
