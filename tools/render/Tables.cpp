#include "Tables.h"

#include <sndfile.h>

#include <cmath>

namespace zonrender {
namespace {

constexpr double kPi = 3.14159265358979323846;

template <typename Shape>
std::vector<float> table(long frames, Shape shape) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (long k = 0; k < frames; ++k) {
        double angle = (2.0 * kPi * static_cast<double>(k)) / static_cast<double>(frames);
        samples[static_cast<size_t>(k)] = static_cast<float>(shape(angle));
    }
    return samples;
}

}  // namespace

std::vector<float> sineTable(long frames) {
    return table(frames, [](double angle) { return std::sin(angle); });
}

std::vector<float> hannTable(long frames) {
    return table(frames, [](double angle) { return 0.5 - 0.5 * std::cos(angle); });
}

std::shared_ptr<const SoundData> readSoundFile(const std::string &path, std::string *error) {
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        *error = sf_strerror(nullptr);
        return nullptr;
    }
    auto data = std::make_shared<SoundData>();
    data->frames = static_cast<long>(info.frames);
    data->channels = info.channels;
    data->rate = info.samplerate;
    // Read in blocks, so that memory follows the frames the file holds rather than the count
    // its header claims: a few bytes can claim billions of frames.
    const size_t channels = static_cast<size_t>(info.channels);
    constexpr sf_count_t kBlock = 1 << 16;
    sf_count_t got = 0;
    while (got < info.frames) {
        const sf_count_t want = info.frames - got < kBlock ? info.frames - got : kBlock;
        data->samples.resize(static_cast<size_t>(got + want) * channels);
        const sf_count_t n = sf_readf_float(file, data->samples.data() + static_cast<size_t>(got) * channels, want);
        if (n > 0) got += n;
        if (n < want) break;
    }
    data->samples.resize(static_cast<size_t>(got) * channels);
    if (got != info.frames) {
        *error = std::string("read ") + std::to_string(got) + " of " + std::to_string(info.frames) +
                 " frames: " + sf_strerror(file);
        sf_close(file);
        return nullptr;
    }
    sf_close(file);
    return data;
}

}  // namespace zonrender
