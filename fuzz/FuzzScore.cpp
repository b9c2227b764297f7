// zon-render's score reading and checking, given whole files of text: every input is either read
// and checked or refused with a Failure carrying an exit status of 1 or 2, never anything else.
#include "Check.h"
#include "Failure.h"
#include "Ramps.h"
#include "Score.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Sound files are named relative to a folder that does not exist; a path of its own could
    // make the checker read any file of the machine (or wait on a device), so none is tried.
    if (text.find('/') != std::string::npos || text.find('\\') != std::string::npos) return -1;
    try {
        zonrender::Score score = zonrender::parseScore(text, "fuzz.txt", "/nonexistent-zon-fuzz-folder");
        zonrender::expandRamps(score, 44100, 64);
        zonrender::checkScore(score);
    } catch (const zonrender::Failure& failure) {
        if (failure.status != zonrender::kBadInput && failure.status != zonrender::kInputOutputFailure) {
            std::fprintf(stderr, "a failure with exit status %d: %s\n", failure.status, failure.what());
            std::abort();
        }
    }
    return 0;
}
