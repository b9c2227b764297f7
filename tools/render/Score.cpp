/*
 * Turns score text into a time-ordered list of events, stopping at the first fault. Text is cut
 * into lines; each is checked for valid characters, split into words and, unless blank or only a
 * comment, read into one event chosen by its second word. The readers share one line record that
 * carries the file name and line number, so a fault found at any depth is thrown with its place.
 * Table names, frame limits and parameter ranges come from the shape list, not from here. Sorting
 * comes last, once all lines have been read.
 */
#include "Score.h"

#include "Failure.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace zonrender {
namespace {

struct Line {
    // A reference, not a copy: the string given to parseScore must outlive the Line, which it
    // does, as each Line lives for one turn of the loop there.
    const std::string& file;
    int number;
    std::vector<std::string> words;
    std::vector<bool> quoted;  // per word: written in double quotes, so always a symbol

    [[noreturn]] void fail(const std::string& message) const { throw Failure(kBadInput, at(file, number, message)); }
    const std::string& word(size_t i, const std::string& what) const {
        if (i >= words.size()) fail("missing " + what);
        return words[i];
    }
    // The count includes the time and the event word: `2 free a` is three words, so its reader
    // passes 3.
    void noMoreThan(size_t count) const {
        if (words.size() > count) fail("unexpected '" + words[count] + "' at the end of the event");
    }
};

// Length of the UTF-8 sequence starting at s[i], or 0 if it is not valid UTF-8.
size_t utf8Length(const std::string& s, size_t i) {
    // Plain char may be signed, and a byte such as 0xE2 would then compare as negative, so every
    // test goes through unsigned char.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    // Also guards the reads below: from here on n is at least 2 and the whole sequence lies inside
    // the string.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char second = byte(i + 1);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||  // overlong, surrogate
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))    // overlong, too large
        return 0;
    return n;
}

void checkCharacters(const Line& line, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8Length(text, i);
        if (n == 0) line.fail("not UTF-8 text");
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A carriage return is refused too, except the one at the line's end, which parseScore has
        // already removed.
        if (n == 1 && ((c < 0x20 && c != '\t') || c == 0x7F)) line.fail("control character in the line");
        i += n;
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a line, up to a '#' that starts a comment. A word that starts with a double quote
// runs to the next unescaped one and may hold blanks and '#'; inside it \" is a quote and \\ a
// backslash.
void splitWords(Line& line, const std::string& text) {
    size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i == text.size() || text[i] == '#') return;
        std::string word;
        bool quoted = text[i] == '"';
        if (quoted) {
            for (++i;; ++i) {
                if (i >= text.size()) line.fail("unterminated quoted word");
                if (text[i] == '"') break;
                // Steps over the backslash so that the next character is added as it stands and
                // cannot close the word: "a\"b" gives a"b. Before anything else a backslash is
                // kept, so "a\b" stays a\b.
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
                word += text[i];
            }
            ++i;
            // `"a"b` fails here, while `"a"#note` passes and the comment ends the line on the next
            // turn.
            if (i < text.size() && !isBlank(text[i]) && text[i] != '#')
                line.fail("a quoted word must be followed by a blank, not '" + std::string(1, text[i]) + "'");
        } else {
            while (i < text.size() && !isBlank(text[i]) && text[i] != '#') word += text[i++];
        }
        // Both vectors grow together, which keeps quoted[i] valid for every words[i]. An empty
        // quoted word is pushed as well and counts as a word.
        line.words.push_back(word);
        line.quoted.push_back(quoted);
    }
}

AtomList atomsFrom(const Line& line, size_t first) {
    AtomList atoms;
    for (size_t i = first; i < line.words.size(); ++i) {
        Atom atom;
        std::string error;
        // A quoted word skips classification, so "12" is stored as symbol text, not as a number.
        if (line.quoted[i]) {
            atom.symbol = line.words[i];
        } else if (!classifyWord(line.words[i], &atom, &error)) {
            line.fail(error);
        }
        atoms.push_back(atom);
    }
    return atoms;
}

long tableFrames(const Line& line, const TableShape& shape) {
    long long frames = 0;
    const std::string& word = line.word(4, "frame count");
    if (!parseInteger(word, 1, shape.maxFrames, &frames))
        line.fail(std::string(shape.name) + " needs a frame count from 1 to " + std::to_string(shape.maxFrames) +
                  ", not '" + word + "'");
    return static_cast<long>(frames);
}

// The shape's parameters after the frame count, each within its range; left out, its fallback.
std::vector<double> tableValues(const Line& line, const TableShape& shape) {
    // Five words come before the parameters: time, `buffer`, name, shape and frame count. A
    // trapezoid with its two parameters may thus have seven.
    line.noMoreThan(5 + shape.parameters.size());
    std::vector<double> values;
    for (size_t i = 0; i < shape.parameters.size(); ++i) {
        const TableParameter& parameter = shape.parameters[i];
        if (5 + i >= line.words.size()) {
            // The fallback is not held to the range: trapezoid's FALL falls back to -1, outside
            // its 0 to 1, which its generator takes as "same as RISE".
            values.push_back(parameter.fallback);
            continue;
        }
        const std::string& word = line.words[5 + i];
        Atom atom;
        std::string error;
        bool number = !line.quoted[5 + i] && classifyWord(word, &atom, &error) &&
                      (atom.kind == Atom::Integer || (atom.kind == Atom::Float && !parameter.integer));
        double v = atom.kind == Atom::Integer ? static_cast<double>(atom.integer) : atom.number;
        // Written as a negated "inside the range" so that a NaN, for which both comparisons are
        // false, is refused as well.
        if (!number || !(v >= parameter.low && v <= parameter.high)) {
            std::ostringstream range;
            // At the default six digits a bound such as 2147483647 would be printed as
            // 2.14748e+09.
            range << std::setprecision(12) << std::string(shape.name) << " " << parameter.name << " must be "
                  << (parameter.integer ? "a whole number" : "a number") << " from " << parameter.low << " to "
                  << parameter.high << ", not '" << word << "'";
            line.fail(range.str());
        }
        values.push_back(v);
    }
    // Runs only after each value has passed its own range. Trapezoid 0.7 0.5 gets this far and is
    // refused because the sum is 1.2.
    std::string fault = shape.refuse ? shape.refuse(values) : std::string();
    if (!fault.empty()) line.fail(std::string(shape.name) + ": " + fault);
    return values;
}

void readBufferEvent(const Line& line, Event* event) {
    event->name = line.word(2, "buffer name");
    std::string kinds = tableShapeNames() + ", file, empty or delete";
    const std::string& kind = line.word(3, "buffer kind (" + kinds + ")");
    // Shape names are looked up first, so a shape added to the list can be read without a change
    // here, but one named `file`, `empty` or `delete` would hide that kind.
    if (const TableShape* shape = findTableShape(kind)) {
        event->kind = Event::TableBuffer;
        event->word = kind;
        event->frames = tableFrames(line, *shape);
        event->values = tableValues(line, *shape);
    } else if (kind == "file") {
        event->kind = Event::FileBuffer;
        event->word = line.word(4, "sound file path");
        line.noMoreThan(5);
    } else if (kind == "empty" || kind == "delete") {
        event->kind = kind == "empty" ? Event::EmptyBuffer : Event::DeleteBuffer;
        line.noMoreThan(4);
    } else {
        line.fail("unknown buffer kind '" + kind + "' (" + kinds + ")");
    }
}

// A number of a ramp: finite, and for an exponential ramp's ends not 0.
double rampNumber(const Line& line, size_t i, const std::string& what) {
    const std::string& word = line.word(i, what);
    Atom atom;
    std::string error;
    bool number = !line.quoted[i] && classifyWord(word, &atom, &error) && atom.kind != Atom::Symbol;
    double v = atom.kind == Atom::Integer ? static_cast<double>(atom.integer) : atom.number;
    if (!number || !std::isfinite(v)) line.fail("ramp " + what + " must be a finite number, not '" + word + "'");
    return v;
}

// TIME ramp|expramp NAME SELECTOR FROM TO SECONDS [STEP]: values are {FROM, TO, SECONDS, STEP},
// STEP 0 when not given (a message every vector).
void readRampEvent(const Line& line, Event* event, bool exponential) {
    event->kind = Event::Ramp;
    event->exponential = exponential;
    event->name = line.word(2, "instance name");
    event->word = line.word(3, "message for '" + event->name + "'");
    line.noMoreThan(8);
    double from = rampNumber(line, 4, "start value");
    double to = rampNumber(line, 5, "end value");
    double seconds = rampNumber(line, 6, "length in seconds");
    double step = line.words.size() > 7 ? rampNumber(line, 7, "step in seconds") : 0.0;
    if (!(seconds > 0.0)) line.fail("ramp length must be above 0 seconds, not '" + line.words[6] + "'");
    // A written step of 0 is refused, since 0 in the values stands for a step left out.
    if (line.words.size() > 7 && !(step > 0.0))
        line.fail("ramp step must be above 0 seconds, not '" + line.words[7] + "'");
    // Equal ratios cannot reach or cross 0: 1 to 100 and -1 to -100 pass, 0 to 1 and -1 to 1 do
    // not.
    if (exponential && !((from > 0.0 && to > 0.0) || (from < 0.0 && to < 0.0)))
        line.fail("expramp needs a start and end of the same sign, neither 0");
    event->values = {from, to, seconds, step};
}

Event readEvent(const Line& line) {
    Event event;
    event.line = line.number;
    std::string error;
    // words[0] needs no check because parseScore passes on only lines with at least one word.
    if (!parseSeconds(line.words[0], &event.time, &error)) line.fail(error);
    const std::string& head = line.word(1, "event after the time");
    if (head == "buffer") {
        readBufferEvent(line, &event);
    } else if (head == "object") {
        event.kind = Event::Create;
        event.name = line.word(2, "instance name");
        event.word = line.word(3, "class name");
        event.args = atomsFrom(line, 4);
    } else if (head == "ramp" || head == "expramp") {
        readRampEvent(line, &event, head == "expramp");
    } else if (head == "input") {
        event.kind = Event::Input;
        event.name = line.word(2, "instance name");
        if (line.words.size() > 3) event.word = line.word(3, "buffer name");
        line.noMoreThan(4);
    } else if (head == "free") {
        event.kind = Event::Free;
        event.name = line.word(2, "instance name");
        line.noMoreThan(3);
    } else {
        // Any other second word is taken as an instance name: `0 osc freq 440` sends `freq` with
        // the argument 440 to `osc`. Whether that instance exists is not checked here.
        event.kind = Event::Message;
        event.name = head;
        event.word = line.word(2, "message for '" + head + "'");
        event.args = atomsFrom(line, 3);
    }
    return event;
}

}  // namespace

// Must name the same words that readEvent tests for: a message to an instance named like one of
// them would be read as that event instead.
bool isKeyword(const std::string& word) {
    return word == "buffer" || word == "object" || word == "free" || word == "ramp" || word == "expramp" ||
           word == "input";
}

void sortEvents(std::vector<Event>& events) {
    // Events equal in both time and line keep the order they had, which the stable sort
    // guarantees.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.time < b.time || (a.time == b.time && a.line < b.line);
    });
}

Score parseScore(const std::string& text, const std::string& file, const std::string& folder) {
    Score score{file, folder, {}, {}};
    // Left in place, the mark would pass as valid UTF-8 and become part of the first word,
    // spoiling the time.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // byte order mark
    // With <=, text ending in a newline gives one last empty line, which adds no event. After the
    // final line start is size + 1, which ends the loop.
    for (int number = 1; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string content = text.substr(start, end - start);
        if (!content.empty() && content.back() == '\r') content.pop_back();
        Line line{file, number, {}, {}};
        // Runs on the whole line before it is split, so bad bytes inside a comment are refused
        // too.
        checkCharacters(line, content);
        splitWords(line, content);
        if (!line.words.empty()) score.events.push_back(readEvent(line));
        start = end + 1;
    }
    sortEvents(score.events);
    return score;
}

}  // namespace zonrender
