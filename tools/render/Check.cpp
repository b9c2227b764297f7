/*
 * Walks the score's events once in order, tracking which instances and buffers exist at each
 * point, and throws at the first event that this record or the host refuses. It also changes the
 * score: file events receive their sound data, and each file read is added to the score's inputs.
 * Message rows, taken from a short-lived instance of each class, serve only the warnings, while
 * maxhost::checkMessage decides whether a message is accepted. An instance's create event must
 * come before its messages, because it loads the module that both of these rely on.
 */
#include "Check.h"

#include "Failure.h"
#include "Files.h"
#include "HostLink.h"
#include "Tables.h"

#include "MaxMessages.h"
#include "maxhost.h"

#include <cmath>
#include <map>
#include <set>

namespace zonrender {
namespace {

// The line is where the instance was created, quoted when a second one asks for the same name.
struct Instance {
    std::string className;
    int line;
};

// A class's message rows by selector, as one of its instances hands them out, and its buffer slots.
struct ClassRows {
    // These pointers are kept after the instance that supplied them is freed, so the message table
    // must outlive it.
    std::map<std::string, const zon::Message*> rows;
    int slots = 0;
};

// What the object does with a value beyond its range, as a warning says it.
const char* fateOf(zon::Beyond beyond) {
    switch (beyond) {
        case zon::Beyond::Clamped:
            return "clamped to the nearest end";
        case zon::Beyond::Folded:
            return "taken without its sign";
        case zon::Beyond::Ignored:
            return "ignored";
        // Taken and Refused would end here, but checkValue returns before asking about them.
        default:
            break;
    }
    return "";
}

// Good for one run: the maps describe the score as it stands at the current event and are not
// reset. The score is held by reference and must outlive the checker.
class Checker {
public:
    Checker(Score& score, std::vector<std::string>* warnings) : score_(score), warnings_(warnings) {}

    void run() {
        // Names are gathered before any event is checked, so an instance made at 0 s that reads a
        // buffer defined at 5 s gives no warning.
        for (const Event& event : score_.events)
            if (event.kind == Event::TableBuffer || event.kind == Event::FileBuffer ||
                event.kind == Event::EmptyBuffer || event.kind == Event::DataBuffer)
                defined_.insert(event.name);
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
                    // Only existence at this point ends; the name stays in defined_, so later
                    // readers of it are not warned about.
                    buffers_[event.name] = false;
                    break;
                default:
                    break;
            }
        }
    }

private:
    // Being noreturn lets live() end in a call to it without a return value.
    [[noreturn]] void fail(const Event& event, const std::string& message, int status = kBadInput) const {
        throw Failure(status, at(score_.file, event.line, message));
    }

    // A relative path counts from the score's folder: "a.wav" in a score from "songs" becomes
    // "songs/a.wav". Without a folder it is left as it is.
    std::string resolve(const std::string& path) const {
        if (path.empty() || isAbsolutePath(path) || score_.folder.empty()) return path;
        return score_.folder + "/" + path;
    }

    void loadFile(Event& event) {
        std::string path = resolve(event.word);
        // The cache is keyed by the resolved path as text, so events naming the same path share
        // one copy of the samples and add one entry to the score's inputs.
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

    // The class's rows, read once from an instance of it (its module is loaded).
    const ClassRows& rowsOf(const std::string& className) {
        auto found = classes_.find(className);
        if (found != classes_.end()) return found->second;
        // The entry is made before the instance is tried, so a class that gives no instance or no
        // table keeps empty rows and is not tried again. References into a std::map survive later
        // insertions, so the returned one stays valid.
        ClassRows& rows = classes_[className];
        std::string error;
        if (t_object* x = maxhost::newInstance(className, {}, &error)) {
            if (const auto* table =
                    static_cast<const zon::MaxMessageTable*>(maxhost::callMethod(x, zon::kDescribeSelector)))
                for (size_t i = 0; i < table->count; ++i)
                    if (const zon::Message* m = table->rows[i].message) {
                        rows.rows[table->rows[i].selector] = m;
                        // The slot count is the highest slot plus one, in whatever order the rows
                        // come: slots 2, 0 and 1 give 3.
                        if (m->slot >= rows.slots) rows.slots = m->slot + 1;
                    }
            maxhost::freeInstance(x);
        }
        return rows;
    }

    // Adds a warning; the same `kind` again on the same line (a ramp's messages) only counts.
    void warn(const Event& event, const std::string& kind, const std::string& message) {
        if (warnings_ == nullptr) return;
        // Only the latest warning is compared, which is why the last element is the one to
        // replace. Its text is rebuilt from lastText_ each time, so three equal warnings end as
        // one with "(and 2 more messages of this line)" instead of a chain of such endings. A
        // different kind in between starts a new warning.
        if (event.line == lastLine_ && kind == lastKind_) {
            warnings_->back() = lastText_ + " (and " + std::to_string(++repeats_) + " more messages of this line)";
            return;
        }
        lastLine_ = event.line;
        lastKind_ = kind;
        lastText_ = at(score_.file, event.line, "warning: " + message);
        repeats_ = 0;
        warnings_->push_back(lastText_);
    }

    // An instance reads the buffer `name`: silent while the score never defines one of that name.
    void readsBuffer(const Event& event, const std::string& name) {
        if (defined_.count(name) == 0)
            warn(event, "buffer " + name,
                 event.name + ": buffer '" + name + "' is never defined in the score; " + event.name +
                     " is silent while it reads it");
    }

    void checkValue(const Event& event, const std::string& className) {
        const ClassRows& rows = rowsOf(className);
        auto found = rows.rows.find(event.word);
        // A selector without a row has no range to compare with, so it passes without a warning.
        if (found == rows.rows.end()) return;
        const zon::Message& m = *found->second;
        if (m.arg == zon::ArgKind::Name || m.arg == zon::ArgKind::Names) {
            // a Names message binds its words to the slots in order; words beyond the slots go unread
            size_t read = m.arg == zon::ArgKind::Name ? 1 : static_cast<size_t>(rows.slots);
            for (size_t i = 0; i < event.args.size() && i < read; ++i)
                if (event.args[i].kind == Atom::Symbol) readsBuffer(event, event.args[i].symbol);
            return;
        }
        // Ranges are applied to a single value only; a list, or a message with no argument, is not
        // judged.
        if ((m.arg != zon::ArgKind::Number && m.arg != zon::ArgKind::Int) || event.args.size() != 1) return;
        const Atom& atom = event.args[0];
        double v = atom.kind == Atom::Integer ? static_cast<double>(atom.integer) : atom.number;
        // An Int is cut towards zero before the range test: with a range of 0 to 1, 1.7 is tested
        // as 1 and gives no warning. The warning text still quotes the value as the score gave it.
        if (m.arg == zon::ArgKind::Int) v = std::trunc(v);
        zon::Beyond beyond = zon::placeOf(m, v);
        if (beyond == zon::Beyond::Taken || beyond == zon::Beyond::Refused) return;  // refusals are posted
        // Integers are quoted in full, other numbers to six significant digits, so 440.0 reads as
        // 440.
        std::string word = atom.kind == Atom::Integer ? std::to_string(atom.integer) : decimalWord(atom.number);
        // The selector is the kind, so one line's successive warnings about the same selector
        // merge in warn().
        warn(event, event.word,
             event.name + ": " + event.word + " " + word + " is " + fateOf(beyond) + ": " + event.word + " takes " +
                 zon::rangeText(m));
    }

    static std::string decimalWord(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", v);
        return text;
    }

    // The instance becomes live only after its name, class and module have passed. Clashes are
    // looked for among live instances alone, so a name can be used again once it has been freed.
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
        // rowsOf makes an instance, so this must follow loadClass. Creation arguments fill the
        // slots in order: in a class with two slots, a third argument is not looked at.
        int slots = rowsOf(event.word).slots;
        for (size_t i = 0; i < event.args.size() && static_cast<int>(i) < slots; ++i)
            if (event.args[i].kind == Atom::Symbol) readsBuffer(event, event.args[i].symbol);
    }

    // Live instances are searched first, so an old entry in freedAt_ does no harm once its name is
    // in use again. That entry only makes the error more precise.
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
        // Called for its exception: freeing a name that is not live fails here.
        live(event);
        live_.erase(event.name);
        freedAt_[event.name] = event.line;
    }

    void message(const Event& event) {
        const Instance& instance = live(event);
        std::string error;
        // The host's check comes first, so value warnings are given only for messages the class
        // accepts.
        if (!maxhost::checkMessage(instance.className, event.word, hostAtoms(event.args), &error))
            fail(event, event.name + ": " + error);
        checkValue(event, instance.className);
    }

    // Both objects have a signal inlet: the sample voice records it, and either voice syncs to it.
    void input(const Event& event) {
        live(event);
        // An input event without a buffer name has nothing to look up.
        if (event.word.empty()) return;
        auto buffer = buffers_.find(event.word);
        // Stricter than readsBuffer: the buffer must exist at this very event, so one that is
        // deleted or defined only later is an error.
        if (buffer == buffers_.end() || !buffer->second)
            fail(event, "no buffer named '" + event.word + "' at this time");
    }

    Score& score_;
    std::vector<std::string>* warnings_;
    std::set<std::string> defined_;  // every buffer name the score defines
    std::map<std::string, ClassRows> classes_;
    int lastLine_ = -1;  // of the last warning, its kind, its text
    std::string lastKind_, lastText_;
    int repeats_ = 0;
    std::map<std::string, Instance> live_;
    std::map<std::string, bool> buffers_;  // whether each buffer exists at the event being checked
    // The line of each name's latest free.
    std::map<std::string, int> freedAt_;
    std::map<std::string, std::shared_ptr<const SoundData>> files_;
};

}  // namespace

std::string moduleFolder() {
    // Worked out on the first call and kept for the life of the process. If neither relative
    // folder exists the program's own folder is used, and "." if that is unknown too.
    static const std::string folder = [] {
        std::string self = programFolder();
        for (const char* relative : {"/../lib/zon", "/../modules"})  // installed, then as built
            if (!self.empty() && isFolder(self + relative)) return self + relative;
        return self.empty() ? std::string(".") : self;
    }();
    return folder;
}

bool isKnownClass(const std::string& className) { return className == "zon.pulsaret~" || className == "zon.density~"; }

// Loads the class itself, so unlike Checker::rowsOf it needs no create event before it.
std::vector<std::string> bufferSelectors(const std::string& className) {
    std::vector<std::string> selectors;
    std::string error;
    if (!maxhost::loadClass(moduleFolder(), className, &error)) return selectors;
    t_object* x = maxhost::newInstance(className, {}, &error);
    if (x == nullptr) return selectors;
    if (const auto* table = static_cast<const zon::MaxMessageTable*>(maxhost::callMethod(x, zon::kDescribeSelector)))
        for (size_t i = 0; i < table->count; ++i)
            if (const zon::Message* m = table->rows[i].message)
                if (m->arg == zon::ArgKind::Name) {
                    // Rows may come in any slot order, so the list grows to fit: slot 2 first
                    // gives three entries, two of them empty until their rows arrive. A slot that
                    // no Name row claims stays an empty string.
                    if (selectors.size() <= static_cast<size_t>(m->slot)) selectors.resize(m->slot + 1);
                    // Copied into a std::string while the instance still exists.
                    selectors[m->slot] = table->rows[i].selector;
                }
    maxhost::freeInstance(x);
    return selectors;
}

void checkScore(Score& score, std::vector<std::string>* warnings) { Checker(score, warnings).run(); }

}  // namespace zonrender
