// Contents of the buffers a score defines: generated tables and sound files.
#pragma once

#include "Files.h"
#include "Score.h"

#include <memory>
#include <string>
#include <vector>

namespace zonrender {

// One cycle of a sine: frame k = sin(2 pi k / frames), computed in 64-bit floats.
std::vector<float> sineTable(long frames);
// Periodic Hann window: frame k = 0.5 - 0.5 cos(2 pi k / frames).
std::vector<float> hannTable(long frames);

// Reads a sound file as 32-bit floats with its own channels and rate, and tells which file it
// was. Returns null with a message in *error when the file cannot be opened or read, or is not a
// regular file (a FIFO is refused rather than waited on).
std::shared_ptr<const SoundData> readSoundFile(const std::string &path, FileId *id, std::string *error);

}  // namespace zonrender
