// Qt finds its fonts through fontconfig, which reads its configuration (dozens of XML files)
// and its font caches the first time any text is measured: several milliseconds that the first
// window would otherwise wait for. Started before the Qt application is created, that loading
// runs on a second thread while Qt sets itself up; Wait returns once it is done, so fontconfig
// never loads twice (its first user would otherwise start over on its own).
#pragma once

#include <thread>

namespace kurlo {

class TFontConfigLoader {
public:
  TFontConfigLoader() = default;
  ~TFontConfigLoader() { Wait(); }
  TFontConfigLoader(const TFontConfigLoader&) = delete;
  TFontConfigLoader& operator=(const TFontConfigLoader&) = delete;

  // Starts the loading; without a thread to spare it is left to the first text, as before.
  void Start() noexcept;
  void Wait() noexcept;

private:
  std::thread Thread_;
};

}  // namespace kurlo
