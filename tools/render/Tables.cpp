#include "Tables.h"

#include "Files.h"

#include <sndfile.h>
#include <unistd.h>

namespace zonrender {

std::shared_ptr<const SoundData> readSoundFile(const std::string& path, FileId* id, std::string* error) {
    int fd = openRegularFile(path, id, error);
    if (fd < 0) return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (file == nullptr) {
        close(fd);
        *error = sf_strerror(nullptr);
        // libsndfile's words for a header it read but found wanting (a sample rate or channel
        // count of 0), which speak of its own structure
        if (error->find("SF_INFO struct incomplete") != std::string::npos)
            *error = "its header gives no sample rate or no channels";
        return nullptr;
    }
    // Refused from the header, before anything is decoded: a small compressed file can hold
    // more samples than a buffer takes.
    std::string refusal;
    if (info.channels < 1)
        refusal = "no channels";
    else if (info.frames < 0 || info.frames > kMaxBufferSamples / info.channels)
        refusal = std::to_string(info.frames) + " frames x " + std::to_string(info.channels) +
                  (info.channels == 1 ? " channel" : " channels") + " is more than a buffer holds (" +
                  std::to_string(kMaxBufferSamples) + " samples)";
    if (!refusal.empty()) {
        *error = refusal;
        sf_close(file);
        close(fd);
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
        close(fd);
        return nullptr;
    }
    sf_close(file);
    close(fd);
    return data;
}

}  // namespace zonrender
