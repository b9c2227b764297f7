// zon-render's score reading, checking and rendering, given whole files of text: every input is
// either refused with a Failure carrying an exit status of 1 or 2, or read, checked and rendered
// for its first vectors without a fault. Sound file paths are tried as written, "/" and "\" and
// all: the checker opens only regular files, never waiting on a device, and refuses from the
// header any file larger than a buffer.
#include "Check.h"
#include "Failure.h"
#include "Ramps.h"
#include "RenderBriefly.h"
#include "Score.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        zonrender::Score score = zonrender::parseScore(text, "fuzz.txt", "/nonexistent-zon-fuzz-folder");
        zonrender::expandRamps(score, 44100, 64);
        zonrender::checkScore(score);
        zonfuzz::renderBriefly(score, 16);
    } catch (const zonrender::Failure& failure) {
        if (failure.status != zonrender::kBadInput && failure.status != zonrender::kInputOutputFailure) {
            std::fprintf(stderr, "a failure with exit status %d: %s\n", failure.status, failure.what());
            std::abort();
        }
    }
    return 0;
}
