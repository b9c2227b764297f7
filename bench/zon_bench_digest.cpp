// Renders each benchmark workload and prints a 64-bit digest of the exact bits of its output,
// so that a change meant to keep the sound bit-identical can be checked by comparing the digests
// printed before and after it. Also fails if fast runs and guarded steps disagree. The digests
// of one second are checked in by the output digest test.
//   zon_bench_digest [seconds]   (default 5)
#include "Scenes.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    using namespace zon::bench;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    int failures = 0;
    for (SceneId scene : kScenes) {
        for (bool interpolating : {true, false}) {
            const uint64_t fast = outputDigest({scene, interpolating, true}, seconds);
            const uint64_t guarded = outputDigest({scene, interpolating, false}, seconds);
            std::printf("%-22s %-14s %016llx%s\n", sceneName(scene), readName(interpolating),
                        static_cast<unsigned long long>(fast), fast == guarded ? "" : "  GUARDED-ONLY DIFFERS");
            if (fast != guarded) ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
