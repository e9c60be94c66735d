// Reading a whole file the way a text list loads it: an existing file (a Windows path),
// opened for reading without sharing, so a file another program holds is refused.
#pragma once

#include "win32/ByteBlock.h"

#include <string>

namespace win32 {

enum class FileReadResult { Ok, OpenFailed, ReadFailed };

// Fills `bytes` with the file's content when the result is Ok. Never throws but for memory.
FileReadResult ReadWholeFile(const std::string& windowsPath, ByteBlock& bytes);

} // namespace win32
