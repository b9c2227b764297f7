// A byte stream decoded into messages, buffer~ changes, chain rebuilds and vectors for both
// objects through the stand-in host, with the invariants checked after every step: every lock
// balanced, "info" within each object's pool, no grain started above the density object's
// "overlap" cap, every output finite (unless a level was sent that may overflow it).
#include "HostileDriver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void stopOn(const zon::test::HostileDriver& driver) {
    if (driver.failures().empty()) return;
    for (const std::string& f : driver.failures()) std::fprintf(stderr, "invariant: %s\n", f.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zon::test::ByteChoices choices(data, size);
    zon::test::HostileDriver driver(choices);
    if (!driver.setUp(64)) stopOn(driver);
    int steps = 0;
    while (!choices.exhausted() && steps < 2000) {
        driver.step();
        // one to four vectors, each of up to 64 frames
        const long vectors = 1 + static_cast<long>(choices.below(4));
        for (long v = 0; v < vectors; ++v) {
            const long frames = 1 + static_cast<long>(choices.below(64));
            maxhost::runVector(frames);
            driver.checkOutputs(frames);
        }
        driver.checkLocks();
        if (++steps % 64 == 0)
            driver.checkOverlapCap([] {
                maxhost::runVector(64);
                maxhost::runVector(64);
            });
        stopOn(driver);
    }
    maxhost::reset();
    return 0;
}
