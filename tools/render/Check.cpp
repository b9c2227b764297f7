#include "Check.h"

#include "Failure.h"
#include "Files.h"
#include "HostLink.h"
#include "Tables.h"

#include "maxhost.h"

#include <map>

namespace zonrender {
namespace {

struct Instance {
    std::string className;
    int line;
};

class Checker {
public:
    explicit Checker(Score& score) : score_(score) {}

    void run() {
        for (Event& event : score_.events) {
            switch (event.kind) {
                case Event::FileBuffer:
                    loadFile(event);
                    buffers_[event.name] = true;
                    break;
                case Event::Create:
                    create(event);
                    break;
                case Event::Free:
                    release(event);
                    break;
                case Event::Message:
                    message(event);
                    break;
                case Event::Input:
                    input(event);
                    break;
                case Event::TableBuffer:
                case Event::EmptyBuffer:
                case Event::DataBuffer:
                    buffers_[event.name] = true;
                    break;
                case Event::DeleteBuffer:
                    buffers_[event.name] = false;
                    break;
                default:
                    break;
            }
        }
    }

private:
    [[noreturn]] void fail(const Event& event, const std::string& message, int status = kBadInput) const {
        throw Failure(status, at(score_.file, event.line, message));
    }

    std::string resolve(const std::string& path) const {
        if (path.empty() || isAbsolutePath(path) || score_.folder.empty()) return path;
        return score_.folder + "/" + path;
    }

    void loadFile(Event& event) {
        std::string path = resolve(event.word);
        auto cached = files_.find(path);
        if (cached == files_.end()) {
            std::string error;
            FileId id;
            auto data = readSoundFile(path, &id, &error);
            if (data == nullptr) fail(event, "cannot read sound file '" + path + "': " + error, kInputOutputFailure);
            cached = files_.emplace(path, data).first;
            score_.inputs.push_back(
                InputFile{id, "the sound file read on " + score_.file + ":" + std::to_string(event.line)});
        }
        event.data = cached->second;
    }

    void create(const Event& event) {
        if (isKeyword(event.name)) fail(event, "'" + event.name + "' cannot name an instance");
        auto clash = live_.find(event.name);
        if (clash != live_.end())
            fail(event, "an instance named '" + event.name + "' already exists (created on line " +
                            std::to_string(clash->second.line) + ")");
        if (!isKnownClass(event.word))
            fail(event, "unknown class '" + event.word + "' (zon.pulsaret~ or zon.density~)");
        std::string error;
        if (!maxhost::loadClass(moduleFolder(), event.word, &error))
            fail(event, "cannot load " + event.word + ": " + error, kInputOutputFailure);
        live_[event.name] = Instance{event.word, event.line};
    }

    const Instance& live(const Event& event) const {
        auto found = live_.find(event.name);
        if (found != live_.end()) return found->second;
        auto freed = freedAt_.find(event.name);
        if (freed != freedAt_.end())
            fail(event, "no instance named '" + event.name + "' at this time (freed on line " +
                            std::to_string(freed->second) + ")");
        fail(event, "no instance named '" + event.name + "' at this time");
    }

    void release(const Event& event) {
        live(event);
        live_.erase(event.name);
        freedAt_[event.name] = event.line;
    }

    void message(const Event& event) {
        const Instance& instance = live(event);
        std::string error;
        if (!maxhost::checkMessage(instance.className, event.word, hostAtoms(event.args), &error))
            fail(event, event.name + ": " + error);
    }

    void input(const Event& event) {
        const Instance& instance = live(event);
        if (instance.className != "zon.density~")
            fail(event, event.name + ": " + instance.className + " has no signal inlet to feed");
        if (event.word.empty()) return;
        auto buffer = buffers_.find(event.word);
        if (buffer == buffers_.end() || !buffer->second)
            fail(event, "no buffer named '" + event.word + "' at this time");
    }

    Score& score_;
    std::map<std::string, Instance> live_;
    std::map<std::string, bool> buffers_;  // whether each buffer exists at the event being checked
    std::map<std::string, int> freedAt_;
    std::map<std::string, std::shared_ptr<const SoundData>> files_;
};

}  // namespace

std::string moduleFolder() {
    static const std::string folder = [] {
        std::string self = programFolder();
        for (const char* relative : {"/../lib/zon", "/../modules"})  // installed, then as built
            if (!self.empty() && isFolder(self + relative)) return self + relative;
        return self.empty() ? std::string(".") : self;
    }();
    return folder;
}

bool isKnownClass(const std::string& className) { return className == "zon.pulsaret~" || className == "zon.density~"; }

void checkScore(Score& score) { Checker(score).run(); }

}  // namespace zonrender
