#include "Ramps.h"

#include "Failure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace zonrender {
namespace {

// The ramp's value a fraction x of the way along.
double rampValue(const Event& ramp, double x) {
    double from = ramp.values[0], to = ramp.values[1];
    return ramp.exponential ? from * std::pow(to / from, x) : from + (to - from) * x;
}

// A message of the ramp; its time as given (a vector's start), or rounded to microseconds.
Event message(const Event& ramp, double time, double value, bool roundTime) {
    Event event;
    event.kind = Event::Message;
    event.line = ramp.line;
    event.name = ramp.name;
    event.word = ramp.word;
    std::string error;
    event.time = time;
    if (roundTime) parseSeconds(decimalText(time, 6), &event.time, &error);
    Atom atom;
    classifyWord(decimalText(value, 3), &atom, &error);
    event.args.push_back(atom);
    return event;
}

[[noreturn]] void tooMany(const Score& score, const Event& ramp, double count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", count);
    throw Failure(kBadInput, at(score.file, ramp.line,
                                "the ramp would send " + std::string(text) + " messages, more than " +
                                    std::to_string(kMaxRampMessages) + ": give it a longer STEP"));
}

// STEP given: `count` equal steps from TIME to TIME + SECONDS.
void expandInSteps(const Score& score, const Event& ramp, std::vector<Event>& out) {
    double seconds = ramp.values[2];
    double count = std::max(1.0, std::round(seconds / ramp.values[3]));
    if (count >= static_cast<double>(kMaxRampMessages)) tooMany(score, ramp, count + 1);
    long steps = static_cast<long>(count);
    double step = seconds / static_cast<double>(steps);
    for (long i = 0; i <= steps; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(steps);
        out.push_back(message(ramp, ramp.time + static_cast<double>(i) * step, rampValue(ramp, x), i > 0));
    }
}

// No STEP: at TIME, at the start of every vector after it before TIME + SECONDS, and at the end.
void expandPerVector(const Score& score, const Event& ramp, long rate, long vector, std::vector<Event>& out) {
    double seconds = ramp.values[2];
    double start = ramp.time * static_cast<double>(rate), end = (ramp.time + seconds) * static_cast<double>(rate);
    // TIME is delivered before vector ceil(start / vector), the end before ceil(end / vector)
    double first = std::ceil(start / static_cast<double>(vector)) + 1.0;
    double last = std::ceil(end / static_cast<double>(vector)) - 1.0;
    if (last - first + 3.0 > static_cast<double>(kMaxRampMessages)) tooMany(score, ramp, last - first + 3.0);
    out.push_back(message(ramp, ramp.time, rampValue(ramp, 0.0), false));
    for (double k = first; k <= last; k += 1.0) {
        double frame = k * static_cast<double>(vector);
        double time = frame / static_cast<double>(rate);
        // delivered before the vector that starts at `frame`, not the one after
        while (time * static_cast<double>(rate) > frame) time = std::nextafter(time, 0.0);
        if (time > ramp.time) out.push_back(message(ramp, time, rampValue(ramp, (time - ramp.time) / seconds), false));
    }
    out.push_back(message(ramp, ramp.time + seconds, rampValue(ramp, 1.0), false));
}

}  // namespace

std::string decimalText(double v, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

void expandRamps(Score& score, long rate, long vector) {
    std::vector<Event> events;
    bool any = false;
    for (const Event& event : score.events) {
        if (event.kind != Event::Ramp) {
            events.push_back(event);
            continue;
        }
        any = true;
        if (event.values[3] > 0.0)
            expandInSteps(score, event, events);
        else
            expandPerVector(score, event, rate, vector, events);
    }
    if (!any) return;
    sortEvents(events);
    score.events = std::move(events);
}

}  // namespace zonrender
