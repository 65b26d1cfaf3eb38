// How many descriptors this process has open: a load must leave the count as it found it.
#pragma once

#include <dirent.h>

namespace kurlo::test {

inline int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir))
      ++count;
    closedir(dir);
  }
  return count;
}

}  // namespace kurlo::test
