#include "Tables.h"

#include "Files.h"

#include <sndfile.h>
#include <unistd.h>

namespace zonrender {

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
