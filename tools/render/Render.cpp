#include "Render.h"

#include "Failure.h"
#include "Shapes.h"
#include "Tables.h"

#include "MaxMessages.h"
#include "maxhost.h"

#include <algorithm>
#include <map>
#include <memory>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace zonrender {
namespace {

class Renderer {
    // An instance of the score, live or freed, whose grains not started are counted.
    struct Watched {
        t_object* instance = nullptr;             // null once freed
        maxhost::PointerMethod totals = nullptr;  // its method that hands out its grain totals
        GrainReport report;
        int lastLine = 0;  // of the last event delivered to it, and the vector it reached it in
        long long lastLineVector = -1;
        bool overlapSet = false;  // by a message of the score
    };

public:
    Renderer(const Score& score, const RenderSettings& settings, HostLink& host)
        : score_(score),
          settings_(settings),
          host_(host),
          left_(static_cast<size_t>(settings.vector)),
          right_(static_cast<size_t>(settings.vector)) {}

    ~Renderer() {
        for (auto& instance : live_) maxhost::freeInstance(instance.second);
        maxhost::reset();
    }

    RenderReport run(FrameSink& sink, Terminal* progress) {
        maxhost::setSystemSampleRate(static_cast<double>(settings_.rate));
        long long most = 0;
        for (long long k = 0; k < settings_.vectors; ++k) {
            vector_ = k;
            deliverUpTo(k);
            if (chainDirty_) {
                maxhost::buildChain(static_cast<double>(settings_.rate), settings_.vector);
                findOutlets();
                chainDirty_ = false;
            }
            maxhost::runVector(settings_.vector);
            mix();
            sink.write(left_.data(), right_.data(), settings_.vector);
            if (settings_.countGrains) most = std::max(most, grainsSounding());
            watchDroppedGrains();
            maxhost::clearConsole();
            maxhost::clearOutletEvents();
            if (progress != nullptr) progress->throwIfOutputFailed();
            if (progress != nullptr) progress->progress(static_cast<long>(k + 1), static_cast<long>(settings_.vectors));
        }
        if (progress != nullptr) progress->endProgress();
        RenderReport report;
        report.mostGrains = most;
        for (const Watched& w : watched_) report.instances.push_back(w.report);
        return report;
    }

private:
    void deliverUpTo(long long k) {
        double frame = static_cast<double>(k) * static_cast<double>(settings_.vector);
        host_.setClock(frame / static_cast<double>(settings_.rate));
        const auto& events = score_.events;
        while (next_ < events.size() && events[next_].time * static_cast<double>(settings_.rate) <= frame)
            deliver(events[next_++]);
    }

    void deliver(const Event& event) {
        if (event.kind == Event::Message || event.kind == Event::Input)
            if (Watched* w = watchedLive(event.name)) {
                w->lastLine = event.line;
                w->lastLineVector = vector_;
                if (event.kind == Event::Message && event.word == "overlap") w->overlapSet = true;
            }
        char when[48];
        std::snprintf(when, sizeof when, ": %.6g s: ", event.time);
        host_.setSource(score_.file + ":" + std::to_string(event.line) + when);
        perform(event);
        host_.setSource("");
    }

    void perform(const Event& event) {
        switch (event.kind) {
            case Event::TableBuffer:
                define(event.name, findTableShape(event.word)->make(event.frames, event.values), 1, settings_.rate);
                break;
            case Event::EmptyBuffer:
                define(event.name, {}, 1, settings_.rate);
                break;
            case Event::FileBuffer:
            case Event::DataBuffer:
                define(event.name, event.data->samples, event.data->channels, event.data->rate);
                break;
            case Event::DeleteBuffer:
                if (maxhost::bufferExists(event.name)) maxhost::deleteBuffer(event.name);
                sounds_.erase(event.name);
                break;
            case Event::Input:
                feed(event);
                break;
            case Event::Create:
                create(event);
                break;
            case Event::Free:
                release(event.name);
                break;
            case Event::Message:
                send(event);
                break;
            case Event::Ramp:  // expanded into messages before rendering
                break;
        }
    }

    // The samples are copied only into a buffer of exactly their shape: a size the host refuses
    // leaves the buffer as it was (or missing), never to be written past.
    void define(const std::string& name, const std::vector<float>& samples, long channels, double rate) {
        if (channels < 1 || samples.size() > static_cast<size_t>(kMaxBufferSamples))
            throw Failure(kInputOutputFailure, "buffer " + name + ": " + std::to_string(samples.size()) +
                                                   " samples is more than a buffer holds");
        long frames = static_cast<long>(samples.size()) / channels;
        sounds_[name] = Sound{std::make_shared<const std::vector<float>>(samples), channels};
        maxhost::createBuffer(name, frames, channels, rate);
        if (!samples.empty()) std::memcpy(maxhost::bufferSamples(name), samples.data(), samples.size() * sizeof(float));
    }

    void create(const Event& event) {
        std::string error;
        t_object* instance = maxhost::newInstance(event.word, hostAtoms(event.args), &error);
        if (instance == nullptr)
            throw Failure(kInputOutputFailure,
                          at(score_.file, event.line, "cannot create " + event.word + ": " + error));
        host_.name(instance, event.name);
        live_.emplace_back(event.name, instance);
        Watched watched;
        watched.instance = instance;
        watched.totals = maxhost::findPointerMethod(instance, zon::kTotalsSelector);
        watched.report.name = event.name;
        watched.report.line = event.line;
        watched.lastLine = event.line;
        watched.lastLineVector = vector_;
        watched_.push_back(watched);
        // seeded before any vector runs: its first grain draws from the seed
        if (settings_.seeded) maxhost::sendMessage(instance, "seed", {maxhost::longAtom(settings_.seed)}, &error);
        chainDirty_ = true;
    }

    void release(const std::string& name) {
        auto found = std::find_if(live_.begin(), live_.end(), [&](const auto& entry) { return entry.first == name; });
        // its count is as the last vector left it: it starts no grain between vectors
        if (Watched* w = watchedLive(name)) w->instance = nullptr;
        maxhost::freeInstance(found->second);
        host_.forget(found->second);
        live_.erase(found);
        chainDirty_ = true;
    }

    // The buffer's contents as the score defined them (not as an object may have written them
    // since), channel 0 frame by frame at the output rate, then silence.
    void feed(const Event& event) {
        auto found =
            std::find_if(live_.begin(), live_.end(), [&](const auto& entry) { return entry.first == event.name; });
        auto sound = sounds_.find(event.word);
        if (event.word.empty() || sound == sounds_.end()) {
            maxhost::setSignalInput(found->second, nullptr);
            return;
        }
        maxhost::setSignalInput(
            found->second, [source = sound->second, next = size_t{0}](double* vector, long frames) mutable {
                const size_t channels = static_cast<size_t>(source.channels);
                for (long k = 0; k < frames; ++k, ++next)
                    vector[k] = next * channels < source.samples->size() ? (*source.samples)[next * channels] : 0.0;
            });
    }

    void send(const Event& event) {
        auto found =
            std::find_if(live_.begin(), live_.end(), [&](const auto& entry) { return entry.first == event.name; });
        std::string error;  // a refusal reaches the console, which prints it
        maxhost::sendMessage(found->second, event.word, hostAtoms(event.args), &error);
    }

    // The signal outlets of the live instances in creation order, one list per channel; the host
    // keeps an instance's vectors where they are until the chain is built again.
    void findOutlets() {
        for (int channel = 0; channel < 2; ++channel) {
            outlets_[channel].clear();
            for (const auto& entry : live_)
                if (const double* signal = maxhost::signalOutput(entry.second, channel))
                    outlets_[channel].push_back(signal);
        }
    }

    // Each channel is 0 plus that outlet of every live instance, added in creation order (so a -0
    // from the first becomes 0).
    void mix() {
        mixInto(left_, outlets_[0]);
        mixInto(right_, outlets_[1]);
    }

    static void mixInto(std::vector<double>& sum, const std::vector<const double*>& signals) {
        if (signals.empty()) {
            std::fill(sum.begin(), sum.end(), 0.0);
            return;
        }
        const double* first = signals.front();
        for (size_t i = 0; i < sum.size(); ++i) sum[i] = 0.0 + first[i];
        for (size_t k = 1; k < signals.size(); ++k)
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += signals[k][i];
    }

    // The live instance of that name among those watched, or null.
    Watched* watchedLive(const std::string& name) {
        for (Watched& w : watched_)
            if (w.instance != nullptr && w.report.name == name) return &w;
        return nullptr;
    }

    // Reads every live instance's total of grains not started, after a vector: a total that has
    // grown since the last vector was first reached in this one.
    void watchDroppedGrains() {
        for (Watched& w : watched_) {
            if (w.instance == nullptr || w.totals == nullptr) continue;
            zon::GrainTotals totals{0, 0};
            w.totals(w.instance, &totals);
            GrainReport& r = w.report;
            if (totals.dropped <= r.dropped) continue;
            r.dropped = totals.dropped;
            if (r.firstVector >= 0) continue;
            r.firstVector = vector_;
            r.cause = w.lastLineVector == vector_ ? w.lastLine : 0;
            r.overlapSet = w.overlapSet;
            if (settings_.stopAtDroppedGrain && !r.overlapSet)
                throw Failure(kBadInput,
                              droppedGrainsText(score_.file, settings_, r, "--strict: ") +
                                  (settings_.outputStreamed ? "; the stream is cut short there" : "; nothing written"));
        }
    }

    long long grainsSounding() {
        long long total = 0;
        for (const auto& entry : live_) total += host_.countGrains(entry.second);
        return total;
    }

    struct Sound {
        std::shared_ptr<const std::vector<float>> samples;
        long channels;
    };

    const Score& score_;
    const RenderSettings& settings_;
    std::map<std::string, Sound> sounds_;  // every buffer's contents as last defined
    HostLink& host_;
    std::vector<std::pair<std::string, t_object*>> live_;  // in creation order
    std::vector<const double*> outlets_[2];                // found when the chain is built
    std::vector<double> left_, right_;
    std::vector<Watched> watched_;  // in creation order
    long long vector_ = 0;          // the vector being rendered
    size_t next_ = 0;
    bool chainDirty_ = true;
};

}  // namespace

std::string droppedGrainsText(const std::string& file, const RenderSettings& settings, const GrainReport& report,
                              const std::string& label) {
    char when[48];
    std::snprintf(when, sizeof when, "%.6f s",
                  static_cast<double>(report.firstVector) * static_cast<double>(settings.vector) /
                      static_cast<double>(settings.rate));
    const std::string where = report.cause > 0 ? at(file, report.cause, "") : file + ": ";
    return where + label + report.name + ": " + std::to_string(report.dropped) +
           (report.dropped == 1 ? " grain" : " grains") +
           " could not start (the object's pool or overlap was full), the first in the vector at " + when;
}

RenderReport renderScore(const Score& score, const RenderSettings& settings, HostLink& host, FrameSink& sink,
                         Terminal* progress) {
    Renderer renderer(score, settings, host);
    return renderer.run(sink, progress);
}

}  // namespace zonrender
