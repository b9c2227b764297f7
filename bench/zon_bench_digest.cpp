// Renders each benchmark workload and prints a 64-bit digest of the exact bits of its output,
// so that a change meant to keep the sound bit-identical can be checked by comparing the digests
// printed before and after it. Also fails if fast runs and guarded steps disagree.
//   zon_bench_digest [seconds]   (default 5)
#include "Scenes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace zon::bench;

// FNV-1a over the bytes of every output sample, left then right, vector by vector.
uint64_t render(const Variant& v, double seconds) {
    Scene scene(v);
    uint64_t hash = 14695981039346656037ull;
    const int64_t vectors = static_cast<int64_t>(seconds * kRate / kVector);
    for (int64_t n = 0; n < vectors; ++n) {
        scene.processVector();
        for (const std::vector<double>* block : {&scene.outLeft(), &scene.outRight()}) {
            for (double x : *block) {
                unsigned char bytes[sizeof x];
                std::memcpy(bytes, &x, sizeof x);
                for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
            }
        }
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    int failures = 0;
    for (SceneId scene : {SceneId::PulsarCloud, SceneId::SampleGranulation}) {
        for (bool interpolating : {true, false}) {
            const uint64_t fast = render({scene, interpolating, true}, seconds);
            const uint64_t guarded = render({scene, interpolating, false}, seconds);
            std::printf("%-22s %-14s %016llx%s\n", sceneName(scene), readName(interpolating),
                        static_cast<unsigned long long>(fast), fast == guarded ? "" : "  GUARDED-ONLY DIFFERS");
            if (fast != guarded) ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
