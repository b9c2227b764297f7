/*
 * Connects the hosted objects' console and outlet output to the terminal. Construction registers
 * two sinks that call back into this object; each event is then labelled with the instance's
 * registered name and printed, unless a grain count is in progress, when outlet values are
 * captured instead. Names should therefore be registered before an instance sends anything.
 */
#include "HostLink.h"

#include <cstdio>

namespace zonrender {

HostLink::HostLink(Terminal& terminal) : terminal_(terminal) {
    maxhost::setConsoleSink([this](const maxhost::ConsoleLine& line) { onConsole(line); });
    maxhost::setOutletSink([this](const maxhost::OutletEvent& event) { onOutlet(event); });
}

// The sinks hold a bare this pointer, so they are cleared before it dangles.
HostLink::~HostLink() {
    maxhost::setConsoleSink(nullptr);
    maxhost::setOutletSink(nullptr);
}

void HostLink::name(t_object* instance, const std::string& name) { names_[instance] = name; }

// An address may be used again after an instance is freed; erasing the entry keeps a later one
// from inheriting the old name.
void HostLink::forget(t_object* instance) { names_.erase(instance); }

std::string HostLink::nameOf(t_object* instance) const {
    auto found = names_.find(instance);
    return found == names_.end() ? std::string("?") : found->second;
}

// Works by side effect: while capturing_ is set, onOutlet stores the integer sent in reply to
// "info" instead of printing it. The reply must arrive before sendMessage returns; with none the
// result is 0, and with several the last one wins.
long long HostLink::countGrains(t_object* instance) {
    capturing_ = true;
    captured_ = 0;
    std::string error;
    maxhost::sendMessage(instance, "info", {}, &error);
    capturing_ = false;
    return captured_;
}

void HostLink::onConsole(const maxhost::ConsoleLine& line) {
    if (line.object == nullptr) {
        // Ordinary posts without an object show only when verbose; other kinds always do.
        if (verbose_ || line.kind != maxhost::ConsoleLine::Post) terminal_.error(source_ + line.text);
        return;
    }
    terminal_.error(source_ + nameOf(line.object) + ": " + line.text);
}

void HostLink::onOutlet(const maxhost::OutletEvent& event) {
    // Signal outlets are dropped before the capture test, so they can never alter a count.
    if (maxhost::outletType(event.object, event.outlet) == "signal") return;
    if (capturing_) {
        if (event.list.empty()) captured_ = event.value;
        return;
    }
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.6f", seconds_);
    std::string line = std::string(seconds) + " " + nameOf(event.object);
    // An empty list marks a single integer: value 12 at 1.5 seconds prints "1.500000 name info
    // 12".
    if (event.list.empty()) {
        line += " info " + std::to_string(event.value);
    } else {
        // the list "stats" sends: sounding, most at once, not started, stolen
        line += " stats";
        for (const t_atom& a : event.list)
            line += " " + (a.a_type == A_LONG ? std::to_string(a.a_w.w_long) : std::to_string(a.a_w.w_float));
    }
    terminal_.out(line);
}

// Order is kept; an atom matching none of the three cases would be left out.
maxhost::Atoms hostAtoms(const AtomList& atoms) {
    maxhost::Atoms converted;
    for (const Atom& atom : atoms) {
        switch (atom.kind) {
            case Atom::Integer:
                converted.push_back(maxhost::longAtom(atom.integer));
                break;
            case Atom::Float:
                converted.push_back(maxhost::floatAtom(atom.number));
                break;
            case Atom::Symbol:
                converted.push_back(maxhost::symAtom(atom.symbol.c_str()));
                break;
        }
    }
    return converted;
}

}  // namespace zonrender
