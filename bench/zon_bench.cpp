// Cost of rendering grains through process(): nanoseconds per grain-sample and real-time factor
// of the reference workloads for the four render variants, with fast runs and with guarded steps
// only, and the number of allocations process() made (must be 0). Ends with a summary table of
// the medians and the speed-up that fast runs buy.
#include "AllocCounter.h"
#include "Scenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zon::bench;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string benchName(const Variant& v) {
    return std::string(sceneName(v.scene)) + "/" + readName(v.interpolating) + "/" + modeName(v.fastRuns);
}

// One iteration is one vector of 64 frames. The grains rendered in a vector are estimated as the
// mean of the counts sounding before and after it: grains that start or end inside the vector
// render part of it, about half on average.
void renderScene(benchmark::State& state, Variant v) {
    Scene scene(v);
    zon::zonGranulator& engine = scene.engine();
    if (!zon::AllocCounter::available()) {
        state.SkipWithError("allocation counter unavailable in this build");
        return;
    }
    uint64_t allocations = 0;
    uint64_t mark = zon::AllocCounter::allocations();
    scene.warmUp();
    allocations += zon::AllocCounter::allocations() - mark;

    int64_t activeSum = 0;
    int32_t before = engine.info();
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        mark = zon::AllocCounter::allocations();
        scene.processVector();
        allocations += zon::AllocCounter::allocations() - mark;
        const int32_t after = engine.info();
        activeSum += before + after;
        before = after;
    }
    const double cpu = threadCpuSeconds() - start;
    benchmark::DoNotOptimize(scene.outLeft().data());
    benchmark::DoNotOptimize(scene.outRight().data());

    const double blocks = static_cast<double>(state.iterations());
    const double grainSamples = static_cast<double>(activeSum) * kVector * 0.5;
    state.counters["ns_per_grain_sample"] = grainSamples > 0.0 ? cpu * 1e9 / grainSamples : 0.0;
    state.counters["realtime_factor"] = blocks * kVector / kRate / cpu;
    state.counters["grains"] = static_cast<double>(activeSum) * 0.5 / blocks;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("process() allocated memory");
}

// Shows the runs through the reporter that --benchmark_format asks for, keeps the counters of
// every run, and prints the summary at the end.
class SummaryReporter : public benchmark::BenchmarkReporter {
public:
    SummaryReporter() : inner(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return inner->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        inner->ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            repetitions = std::max(repetitions, static_cast<int64_t>(run.repetitions));
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                single[name].push_back(run.counters);
            } else if (run.aggregate_name == "median") {
                median[name] = run.counters;
            }
        }
    }

    void Finalize() override {
        inner->Finalize();
        // the table goes beside JSON or CSV output, not into it
        const bool console = dynamic_cast<benchmark::ConsoleReporter*>(inner) != nullptr;
        printSummary(console ? stdout : stderr);
    }

private:
    // The median over the repetitions of one counter of one benchmark; < 0 when it did not run.
    double value(const Variant& v, const char* counter) const {
        const std::string name = benchName(v);
        auto runs = single.find(name);
        if (runs != single.end()) {
            std::vector<double> xs;
            for (const benchmark::UserCounters& c : runs->second) xs.push_back(c.at(counter).value);
            std::sort(xs.begin(), xs.end());
            const size_t n = xs.size();
            return n % 2 == 1 ? xs[n / 2] : 0.5 * (xs[n / 2 - 1] + xs[n / 2]);
        }
        auto m = median.find(name);
        return m != median.end() ? m->second.at(counter).value : -1.0;
    }

    void printSummary(std::FILE* out) const {
        if (single.empty() && median.empty()) return;
        std::fprintf(out,
                     "\nSummary: median of %lld run(s) per benchmark; one grain-sample is one grain "
                     "rendered for one output frame.\n",
                     static_cast<long long>(std::max<int64_t>(repetitions, 1)));
        std::fprintf(out, "%-22s %-14s %7s | %14s %14s | %12s %12s | %9s | %6s\n", "scene", "read", "grains",
                     "ns/gs fast", "ns/gs guarded", "RTF fast", "RTF guarded", "speed-up", "allocs");
        for (SceneId scene : kScenes) {
            for (bool interpolating : {true, false}) {
                const Variant fast{scene, interpolating, true};
                const Variant guarded{scene, interpolating, false};
                const double nsFast = value(fast, "ns_per_grain_sample");
                const double nsGuarded = value(guarded, "ns_per_grain_sample");
                if (nsFast < 0.0 && nsGuarded < 0.0) continue;
                const double allocs = std::max(value(fast, "allocations"), value(guarded, "allocations"));
                std::fprintf(out, "%-22s %-14s %7s | %14s %14s | %12s %12s | %9s | %6s\n", sceneName(scene),
                             readName(interpolating),
                             cell("%.1f", std::max(value(fast, "grains"), value(guarded, "grains"))).c_str(),
                             cell("%.3f", nsFast).c_str(), cell("%.3f", nsGuarded).c_str(),
                             cell("%.2f", value(fast, "realtime_factor")).c_str(),
                             cell("%.2f", value(guarded, "realtime_factor")).c_str(),
                             nsFast > 0.0 && nsGuarded > 0.0 ? cell("%.3fx", nsGuarded / nsFast).c_str() : "-",
                             cell("%.0f", allocs).c_str());
            }
        }
        std::fprintf(out,
                     "(RTF: seconds of audio per CPU second; speed-up: guarded ns/gs over fast ns/gs; "
                     "-: not run)\n");
    }

    // A table cell: the value, or "-" for a benchmark that did not run.
    static std::string cell(const char* format, double x) {
        if (x < 0.0) return "-";
        char text[32];
        std::snprintf(text, sizeof text, format, x);
        return text;
    }

    benchmark::BenchmarkReporter* inner;  // owned by the library
    int64_t repetitions = 0;
    std::map<std::string, std::vector<benchmark::UserCounters>> single;
    std::map<std::string, benchmark::UserCounters> median;
};

bool hasFlag(const std::vector<char*>& args, const char* prefix) {
    for (const char* a : args) {
        if (std::strncmp(a, prefix, std::strlen(prefix)) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // By default: five repetitions, shown as their aggregates; any flag given overrides this.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    if (!hasFlag(args, "--benchmark_repetitions")) args.push_back(repetitions);
    if (!hasFlag(args, "--benchmark_display_aggregates_only") && !hasFlag(args, "--benchmark_report_aggregates_only")) {
        args.push_back(aggregatesOnly);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    for (SceneId scene : kScenes) {
        for (bool interpolating : {true, false}) {
            for (bool fastRuns : {true, false}) {
                const Variant v{scene, interpolating, fastRuns};
                benchmark::RegisterBenchmark(benchName(v).c_str(), renderScene, v)->Unit(benchmark::kMicrosecond);
            }
        }
    }

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
