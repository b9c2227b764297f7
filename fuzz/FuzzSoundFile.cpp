// Sound files read as buffers through zon-render's own path: any bytes are a file that a score
// reads, over a buffer already defined, with a density object playing it for a few vectors. A
// file is either refused with a message (too large for a buffer: from its header, before
// decoding) or read and played.
#include "Check.h"
#include "Failure.h"
#include "RenderBriefly.h"
#include "Score.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // the file lives in memory only, under a path of this process
    const int fd = memfd_create("zon-fuzz-sound", 0);
    require(fd >= 0, "memfd_create failed");
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, bytes + written, size - written);
        require(n > 0, "write failed");
        written += static_cast<size_t>(n);
    }
    const std::string text =
        "0 buffer smp sine 64\n0 buffer win hann 64\n0 object d zon.density~ smp win\n"
        "0 d setDensity 2000\n0 d start 1\n0 d interp 1\n0 buffer smp file /proc/self/fd/" +
        std::to_string(fd) + "\n";
    zonrender::Score score = zonrender::parseScore(text, "fuzz.txt", "");
    try {
        zonrender::checkScore(score);  // reads the file, which is then closed
        close(fd);
    } catch (const zonrender::Failure& failure) {
        close(fd);
        require(failure.status == zonrender::kInputOutputFailure, "a sound file refused with the wrong status");
        require(std::string(failure.what()).find("fuzz.txt:7: cannot read sound file") != std::string::npos,
                "a sound file refused without saying which");
        return 0;
    }
    zonfuzz::renderBriefly(score, 8);
    return 0;
}
