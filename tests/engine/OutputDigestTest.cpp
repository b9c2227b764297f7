// The exact output bits of the reference workloads (the benchmark scenes, one second from the
// start, seed fixed), checked against digests recorded from the engine as it stood before the
// render loop was rebuilt for speed: any change to what the engine computes fails here. Every
// scene is rendered with fast runs and with guarded steps only, which must agree.
#include "Scenes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zon::bench {
namespace {

struct Expected {
    SceneId scene;
    bool interpolating;
    uint64_t digest;
};

const Expected kExpected[] = {
    {SceneId::PulsarCloud, true, 0x9aafa4a4965d55f0ull},
    {SceneId::PulsarCloud, false, 0x6a340d58b151e1caull},
    {SceneId::PulsarMorph, true, 0xedc7bebf258a1dceull},
    {SceneId::PulsarMorph, false, 0xfce066c60576592aull},
    {SceneId::SampleGranulation, true, 0x490ff4aa370ea84dull},
    {SceneId::SampleGranulation, false, 0xcf222f3372c2ed61ull},
};

TEST(OutputDigest, ReferenceWorkloadsKeepTheirOutputBits) {
    for (const Expected& e : kExpected) {
        for (bool fastRuns : {true, false}) {
            SCOPED_TRACE(std::string(sceneName(e.scene)) + " " + readName(e.interpolating) + " " + modeName(fastRuns));
            EXPECT_EQ(outputDigest({e.scene, e.interpolating, fastRuns}, 1.0), e.digest);
        }
    }
}

}  // namespace
}  // namespace zon::bench
