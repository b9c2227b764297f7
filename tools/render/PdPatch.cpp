#include "PdPatch.h"

#include "Failure.h"
#include "Files.h"
#include "Shapes.h"

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace zonrender {
namespace {

const char kPatchName[] = "score.pd";

// A word Pd reads back as the same symbol: no blanks, none of Pd's separators, escapes or
// dollar signs, and not empty.
bool pdSafe(const std::string& word) {
    if (word.empty()) return false;
    for (char c : word) {
        if (static_cast<unsigned char>(c) <= ' ' || c == ';' || c == ',' || c == '$' || c == '\\' || c == '{' ||
            c == '}')
            return false;
    }
    return true;
}

// The float Pd holds for a number, written out in full: Pd reads it back as that float, and
// zon-render, which reads numbers as doubles, as the same value.
std::string floatText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(static_cast<float>(v)));
    return text;
}

class Exporter {
public:
    Exporter(const Score& score, const RenderSettings& settings, const std::string& folder)
        : score_(score), settings_(settings), folder_(folder) {}

    void run() {
        if (settings_.vector != kPdBlock)
            throw Failure(kBadInput, "--to-pd: Pd's blocks are 64 frames: render with --vector 64");
        std::error_code error;
        // (the folder is UTF-8, as every path zon-render takes: u8path keeps it so on Windows)
        std::filesystem::create_directories(std::filesystem::u8path(folder_) / "tables", error);
        if (error) throw Failure(kInputOutputFailure, "--to-pd: cannot make " + folder_ + ": " + error.message());
        // every instance and array gets its subpatch in the patch, numbered before any event
        int box = kFirstSubpatch;
        for (const Event& event : score_.events) {
            if (event.kind == Event::Create && instances_.count(event.name) == 0) {
                checkName(event.name, event);
                instances_[event.name].box = box++;
                instanceOrder_.push_back(event.name);
            }
            if (event.kind == Event::Input) fed_.insert(event.name);
        }
        for (const Event& event : score_.events) {
            // zon-render delivers nothing from the block its output ends with
            if (blockOf(event.time) < settings_.vectors) convert(event);
        }
        // the output is complete before the block after the last one: write it, then end
        moveTo(settings_.vectors);
        qlist_ << "zon-soundfiler write -wave -bytes 4 -rate " << settings_.rate
               << " zon-pd.wav zon-out-left zon-out-right;\n";
        qlist_ << "zon-end bang;\n";
        writeText("score.qlist", qlist_.str());
        writeText("score-as-pd.txt", asPd_.str());
        writeText(kPatchName, patch());
    }

private:
    // ---- time ---------------------------------------------------------------------------------

    // The block zon-render delivers an event before: the first whose start reaches its time.
    long long blockOf(double time) const {
        const double rate = static_cast<double>(settings_.rate);
        long long k = static_cast<long long>(std::ceil(time * rate / static_cast<double>(kPdBlock)));
        if (k < 0) k = 0;
        while (time * rate > static_cast<double>(k * kPdBlock)) ++k;
        while (k > 0 && time * rate <= static_cast<double>((k - 1) * kPdBlock)) --k;
        return k;
    }

    // Moves the qlist on to block k. Its clock is due half a block after the block starts: Pd
    // fires a clock before the block it falls in, and the half block leaves room for the rounding
    // of the waits in milliseconds.
    void moveTo(long long block) {
        if (block == block_ && started_) return;
        const double samples = started_ ? static_cast<double>((block - block_) * kPdBlock)
                                        : static_cast<double>(block * kPdBlock + kPdBlock / 2);
        char wait[48];
        std::snprintf(wait, sizeof wait, "%.17g ", samples * 1000.0 / static_cast<double>(settings_.rate));
        qlist_ << wait;
        block_ = block;
        started_ = true;
    }

    // ---- events -------------------------------------------------------------------------------

    void convert(const Event& event) {
        moveTo(blockOf(event.time));
        char time[48];
        std::snprintf(time, sizeof time, "%.17g ", event.time);
        switch (event.kind) {
            case Event::TableBuffer:
                define(event, time, findTableShape(event.word)->make(event.frames, event.values), 1,
                       static_cast<double>(settings_.rate));
                break;
            case Event::FileBuffer:
            case Event::DataBuffer:
                define(event, time, event.data->samples, event.data->channels, event.data->rate);
                break;
            case Event::EmptyBuffer:
            case Event::DeleteBuffer:
                // Pd's arrays hold at least one point: an empty buffer is, as in Max, one that
                // nothing reads from, so its array goes
                checkName(event.name, event);
                files_.erase(event.name);
                if (defined_.erase(event.name) > 0) qlist_ << "pd-zonarray-" << event.name << " clear;\n";
                asPd_ << time << "buffer " << event.name << (event.kind == Event::EmptyBuffer ? " empty" : " delete")
                      << "\n";
                if (event.kind == Event::EmptyBuffer) rates_[event.name] = static_cast<double>(settings_.rate);
                arrays_.insert(event.name);
                updateRates();
                break;
            case Event::Create:
                create(event, time);
                break;
            case Event::Free:
                release(event, time);
                break;
            case Event::Message:
                send(event, time);
                break;
            case Event::Ramp:
                throw Failure(kBadInput, "--to-pd: ramps must be expanded first");
            case Event::Input:
                feed(event, time);
                break;
        }
    }

    // An instance's signal inlet plays channel 0 of a buffer as the score last defined it (not
    // as an object may have recorded into it since): the buffer's file is read into the
    // instance's own input array, which its tabplay~ plays from the block on. No buffer, or one
    // without frames, stops it.
    void feed(const Event& event, const char* time) {
        const std::string player = "zonin-" + event.name;
        auto file = files_.find(event.word);
        if (event.word.empty() || file == files_.end()) {
            qlist_ << player << "-play stop;\n";
        } else {
            qlist_ << "zon-soundfiler read -resize -maxsize " << kMaxBufferSamples << " " << file->second << " "
                   << player << ";\n";
            qlist_ << player << "-play bang;\n";
        }
        asPd_ << time << "input " << event.name << (event.word.empty() ? "" : " " + event.word) << "\n";
    }

    void define(const Event& event, const char* time, const std::vector<float>& samples, long channels, double rate) {
        checkName(event.name, event);
        const std::string file = "tables/" + event.name + "." + std::to_string(++definitions_[event.name]) + ".wav";
        writeMono(file, samples, channels, rate);
        files_[event.name] = file;
        if (defined_.insert(event.name).second) {
            qlist_ << "pd-zonarray-" << event.name << " obj 10 10 table " << event.name << ";\n";
        }
        // -maxsize: as many points as the largest buffer the host makes
        qlist_ << "zon-soundfiler read -resize -maxsize " << kMaxBufferSamples << " " << file << " " << event.name
               << ";\n";
        asPd_ << time << "buffer " << event.name << " file " << file << "\n";
        arrays_.insert(event.name);
        rates_[event.name] = rate;
        updateRates();
    }

    void create(const Event& event, const char* time) {
        checkName(event.name, event);
        Instance& instance = instances_[event.name];
        instance = Instance{event.word == "zon.density~", "", 0.0, instance.box};
        const std::string canvas = "pd-zoninst-" + event.name;
        qlist_ << canvas << " obj 10 10 r zon-" << event.name << ";\n";
        qlist_ << canvas << " obj 10 40 " << event.word << words(asPdArguments(event.args), event) << ";\n";
        qlist_ << canvas << " connect 2 0 3 0;\n" << canvas << " connect 3 0 0 0;\n" << canvas << " connect 3 1 1 0;\n";
        if (fed_.count(event.name) > 0) {
            // the array the signal inlet plays (see feed), made before its player looks it up
            const std::string player = "zonin-" + event.name;
            qlist_ << canvas << " obj 150 70 table " << player << ";\n"
                   << canvas << " obj 150 10 r " << player << "-play;\n"
                   << canvas << " obj 150 40 tabplay~ " << player << ";\n"
                   << canvas << " connect 5 0 6 0;\n"
                   << canvas << " connect 6 0 3 0;\n";
        }
        asPd_ << time << "object " << event.name << " " << event.word << words(event.args, event) << "\n";
        if (settings_.seeded) {
            // as zon-render seeds an instance it makes; Pd holds the seed as a float
            const std::string seed = floatText(settings_.seed);
            qlist_ << "zon-" << event.name << " seed " << seed << ";\n";
            asPd_ << time << event.name << " seed " << seed << "\n";
        }
        if (!event.args.empty() && event.args[0].kind == Atom::Symbol) instance.sample = event.args[0].symbol;
        updateRates();
    }

    void release(const Event& event, const char* time) {
        const std::string canvas = "pd-zoninst-" + event.name;
        const int box = instances_[event.name].box;
        qlist_ << canvas << " clear;\n" << canvas << " obj 10 100 outlet~;\n" << canvas << " obj 100 100 outlet~;\n";
        qlist_ << "pd-" << kPatchName << " connect " << box << " 0 " << kLeftWriter << " 0;\n";
        qlist_ << "pd-" << kPatchName << " connect " << box << " 1 " << kRightWriter << " 0;\n";
        qlist_ << "pd-" << kPatchName << " connect " << box << " 0 " << kSpeakers << " 0;\n";
        qlist_ << "pd-" << kPatchName << " connect " << box << " 1 " << kSpeakers << " 1;\n";
        asPd_ << time << "free " << event.name << "\n";
        instances_[event.name].density = false;
    }

    void send(const Event& event, const char* time) {
        const std::string text = words(event.args, event);
        qlist_ << "zon-" << event.name << " " << event.word << text << ";\n";
        asPd_ << time << event.name << " " << event.word << text << "\n";
        // the array whose rate matters: slot 0 of a sample granulator
        Instance& instance = instances_[event.name];
        const bool names = event.word == "setSample" || event.word == "setbuf";
        if (instance.density && names && !event.args.empty() && event.args[0].kind == Atom::Symbol) {
            instance.sample = event.args[0].symbol;
            updateRates();
        }
    }

    // Pd's arrays store no rate: each sample granulator is told the rate of the array it reads.
    void updateRates() {
        for (auto& entry : instances_) {
            Instance& instance = entry.second;
            if (!instance.density) continue;
            auto found = rates_.find(instance.sample);
            if (found == rates_.end() || found->second == instance.rateSent) continue;
            if (instance.rateSent == 0.0 && found->second == static_cast<double>(settings_.rate)) continue;
            qlist_ << "zon-" << entry.first << " setSampleRate " << floatText(found->second) << ";\n";
            instance.rateSent = found->second;
        }
    }

    // Creation arguments as the Pd objects take them: Max's attribute "@onset 1" becomes the flag
    // -onset before the arrays, and "@onset 0" goes.
    static AtomList asPdArguments(const AtomList& args) {
        AtomList pd;
        bool onset = false;
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i].kind == Atom::Symbol && args[i].symbol == "@onset" && i + 1 < args.size()) {
                const Atom& v = args[i + 1];
                onset = v.kind == Atom::Symbol ? onset : (v.kind == Atom::Integer ? v.integer == 1 : v.number == 1.0);
                ++i;
                continue;
            }
            pd.push_back(args[i]);
        }
        if (onset) pd.insert(pd.begin(), Atom{Atom::Symbol, 0, 0.0, "-onset"});
        return pd;
    }

    // The arguments as Pd reads them, each preceded by a blank.
    std::string words(const AtomList& args, const Event& event) const {
        std::string text;
        for (const Atom& a : args) {
            text += " ";
            if (a.kind == Atom::Symbol) {
                checkName(a.symbol, event);
                text += a.symbol;
                continue;
            }
            const double v = a.kind == Atom::Integer ? static_cast<double>(a.integer) : a.number;
            if (!std::isfinite(v) || !std::isfinite(static_cast<float>(v)))
                throw Failure(kBadInput, at(score_.file, event.line, "--to-pd: Pd cannot carry this number"));
            text += floatText(v);
        }
        return text;
    }

    void checkName(const std::string& word, const Event& event) const {
        if (!pdSafe(word))
            throw Failure(kBadInput, at(score_.file, event.line, "--to-pd: Pd cannot carry the word '" + word + "'"));
    }

    // ---- files --------------------------------------------------------------------------------

    // A file of the folder, opened by its UTF-8 path (names here are ASCII, joined with '/', which
    // Windows takes too).
    FILE* create(const std::string& name, std::string* path) const {
        *path = folder_ + "/" + name;
        FILE* file = openFile(*path, "wb");
        if (file == nullptr)
            throw Failure(kInputOutputFailure, "--to-pd: cannot write " + *path + ": " + std::strerror(errno));
        return file;
    }

    void writeMono(const std::string& name, const std::vector<float>& samples, long channels, double rate) {
        std::string path;
        FILE* out = create(name, &path);
        SF_INFO info{};
        info.channels = 1;
        info.samplerate = static_cast<int>(std::lround(rate));
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open_fd(fileno(out), SFM_WRITE, &info, SF_FALSE);
        if (file == nullptr) {
            std::fclose(out);
            throw Failure(kInputOutputFailure, "--to-pd: cannot write " + path + ": " + sf_strerror(nullptr));
        }
        // no PEAK chunk: it carries the time of day, and the same score must give the same files
        sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
        std::vector<float> first;
        for (size_t k = 0; k < samples.size(); k += static_cast<size_t>(channels)) first.push_back(samples[k]);
        const sf_count_t wrote = sf_writef_float(file, first.data(), static_cast<sf_count_t>(first.size()));
        const bool closed = sf_close(file) == 0;
        if (std::fclose(out) != 0 || !closed || wrote != static_cast<sf_count_t>(first.size()))
            throw Failure(kInputOutputFailure, "--to-pd: cannot write " + path);
    }

    void writeText(const std::string& name, const std::string& text) {
        std::string path;
        FILE* out = create(name, &path);
        const bool wrote = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (std::fclose(out) != 0 || !wrote) throw Failure(kInputOutputFailure, "--to-pd: cannot write " + path);
    }

    // ---- the patch ----------------------------------------------------------------------------

    // The boxes of the main patch, numbered as Pd numbers them; subpatches follow.
    static constexpr int kLoadbang = 0, kTrigger = 1, kDspOn = 2, kReadList = 3, kQlist = 4, kFilerIn = 5, kFiler = 6,
                         kOutLeft = 7, kOutRight = 8, kLeftWriter = 9, kRightWriter = 10, kSpeakers = 11, kEnd = 12,
                         kQuitIn = 13, kGate = 14, kQuit = 15, kFirstSubpatch = 16;

    std::string patch() {
        const long long frames = settings_.vectors * kPdBlock;
        std::ostringstream p;
        p << "#N canvas 40 40 720 480 12;\n"
          << "#X obj 20 20 loadbang;\n"
          << "#X obj 20 50 t b b b;\n"
          << "#X msg 200 80 \\; pd dsp 1;\n"
          << "#X msg 20 80 read score.qlist \\, bang;\n"
          << "#X obj 20 110 qlist;\n"
          << "#X obj 20 150 r zon-soundfiler;\n"
          << "#X obj 20 180 soundfiler;\n"
          << "#X obj 400 20 table zon-out-left " << frames << ";\n"
          << "#X obj 400 50 table zon-out-right " << frames << ";\n"
          << "#X obj 20 320 tabwrite~ zon-out-left;\n"
          << "#X obj 200 320 tabwrite~ zon-out-right;\n"
          << "#X obj 400 320 dac~;\n"
          << "#X obj 20 380 r zon-end;\n"
          << "#X obj 200 380 r zon-quit;\n"
          << "#X obj 20 410 spigot;\n"
          << "#X msg 20 440 \\; pd quit;\n";
        int box = kFirstSubpatch + static_cast<int>(instances_.size());
        int x = 20;
        for (const std::string& name : instanceOrder_) {
            p << "#N canvas 0 0 300 200 zoninst-" << name << " 0;\n"
              << "#X obj 10 100 outlet~;\n#X obj 100 100 outlet~;\n"
              << "#X restore " << x << " 250 pd zoninst-" << name << ";\n";
            x += 40;
        }
        for (const std::string& name : arrays_) {
            ++box;
            p << "#N canvas 0 0 300 200 zonarray-" << name << " 0;\n"
              << "#X restore " << 400 << " " << 80 + 30 * (box - kFirstSubpatch) << " pd zonarray-" << name << ";\n";
        }
        p << "#X connect " << kLoadbang << " 0 " << kTrigger << " 0;\n"
          << "#X connect " << kTrigger << " 0 " << kReadList << " 0;\n"
          << "#X connect " << kTrigger << " 1 " << kLeftWriter << " 0;\n"
          << "#X connect " << kTrigger << " 1 " << kRightWriter << " 0;\n"
          << "#X connect " << kTrigger << " 2 " << kDspOn << " 0;\n"
          << "#X connect " << kReadList << " 0 " << kQlist << " 0;\n"
          << "#X connect " << kFilerIn << " 0 " << kFiler << " 0;\n"
          << "#X connect " << kEnd << " 0 " << kGate << " 0;\n"
          << "#X connect " << kQuitIn << " 0 " << kGate << " 1;\n"
          << "#X connect " << kGate << " 0 " << kQuit << " 0;\n";
        for (const auto& entry : instances_) {
            const int b = entry.second.box;
            p << "#X connect " << b << " 0 " << kLeftWriter << " 0;\n"
              << "#X connect " << b << " 1 " << kRightWriter << " 0;\n"
              << "#X connect " << b << " 0 " << kSpeakers << " 0;\n"
              << "#X connect " << b << " 1 " << kSpeakers << " 1;\n";
        }
        return p.str();
    }

    struct Instance {
        bool density = false;
        std::string sample;     // the array named in slot 0
        double rateSent = 0.0;  // the rate last sent for it; 0 while Pd's own
        int box = -1;           // of its subpatch in the main patch
    };

    const Score& score_;
    const RenderSettings& settings_;
    const std::string folder_;
    std::ostringstream qlist_, asPd_;
    long long block_ = 0;
    bool started_ = false;
    std::map<std::string, Instance> instances_;
    std::vector<std::string> instanceOrder_;    // as their subpatches are numbered
    std::set<std::string> arrays_;              // every name a buffer event uses
    std::set<std::string> defined_;             // arrays that exist at this point of the score
    std::map<std::string, double> rates_;       // each array's rate, as zon-render's buffer has it
    std::map<std::string, int> definitions_;    // files written per array
    std::map<std::string, std::string> files_;  // each buffer's file as last defined, while it has frames
    std::set<std::string> fed_;                 // instances whose signal inlet the score feeds
};

}  // namespace

void writePdPatch(const Score& score, const RenderSettings& settings, const std::string& folder) {
    Exporter(score, settings, folder).run();
}

}  // namespace zonrender
