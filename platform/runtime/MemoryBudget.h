// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a command may take: MemAvailable of /proc/meminfo (the kernel's estimate of what can
// be allocated without swapping), less a margin kept for the rest of the system. A file or a
// listing that would need more is refused before any of it is read, rather than left to drive
// the machine into swapping or the kernel into killing processes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Message.h"

namespace kurlo {

// The system's available memory in bytes: MemAvailable, or the free memory where the kernel does
// not report it, or what a test set (SetAvailableMemoryProbe).
std::uint64_t AvailableMemory();
// What is kept free of `available`: an eighth of it, at least 256 MiB.
std::uint64_t MemoryMargin(std::uint64_t available);
// Throws EOutOfMemory unless `needed` bytes fit the available memory less the margin. The
// message reads "<what> needs about 9.1 GB of memory, more than the 5.4 GB this system can
// spare (6.2 GB available, less 0.8 GB kept free)."
void RequireMemory(std::uint64_t needed, TMessage what);

// Sizes for messages in decimal units, with a point whatever the locale: "512 bytes", "3.5 MB",
// "123 GB". BytesText is the same as a message, whose "bytes" the user's language may name.
std::string FormatBytes(std::uint64_t bytes);
TMessage BytesText(std::uint64_t bytes);
// A count with thousands separated by commas: "1,000,000".
std::string FormatCount(std::uint64_t count);

// For tests: replaces the available-memory figure; an empty function restores the system's.
void SetAvailableMemoryProbe(std::function<std::uint64_t()> probe);

}  // namespace kurlo
