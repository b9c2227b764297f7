#include "Tables.h"

#include "Files.h"

#include <sndfile.h>
#include <unistd.h>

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

std::shared_ptr<const SoundData> readSoundFile(const std::string &path, FileId *id, std::string *error) {
    int fd = openRegularFile(path, id, error);
    if (fd < 0) return nullptr;
    SF_INFO info{};
    SNDFILE *file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (file == nullptr) {
        close(fd);
        *error = sf_strerror(nullptr);
        return nullptr;
    }
    auto data = std::make_shared<SoundData>();
    data->frames = static_cast<long>(info.frames);
    data->channels = info.channels;
    data->rate = info.samplerate;
    data->samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = info.frames > 0 ? sf_readf_float(file, data->samples.data(), info.frames) : 0;
    if (got != info.frames) {
        *error = std::string("read ") + std::to_string(got) + " of " + std::to_string(info.frames) +
                 " frames: " + sf_strerror(file);
        sf_close(file);
        close(fd);
        return nullptr;
    }
    sf_close(file);
    close(fd);
    return data;
}

}  // namespace zonrender
