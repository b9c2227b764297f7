// Sound files read into the buffers a score defines.
#pragma once

#include "Files.h"
#include "Score.h"

#include <memory>
#include <string>
#include <vector>

namespace zonrender {

// Reads a sound file as 32-bit floats with its own channels and rate, and tells which file it
// was. Returns null with a message in *error when the file cannot be opened or read, or is not a
// regular file (a FIFO is refused rather than waited on).
std::shared_ptr<const SoundData> readSoundFile(const std::string& path, FileId* id, std::string* error);

}  // namespace zonrender
