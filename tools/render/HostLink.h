// zon-render's side of the stand-in host: it names instances, prints what they post and what
// their info outlets send, and converts atoms.
#pragma once

#include "Atoms.h"
#include "Terminal.h"

#include "maxhost.h"

#include <cstdint>
#include <map>
#include <string>

namespace zonrender {

class HostLink {
public:
    explicit HostLink(Terminal& terminal);
    ~HostLink();
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;

    void name(t_object* instance, const std::string& name);
    void forget(t_object* instance);
    // The time shown on info lines sent from now on.
    void setClock(double seconds) { seconds_ = seconds; }
    // What the objects post from now on is prefixed with `where` ("score.txt:12: 1.5 s: "),
    // the event that made them post; "" for none.
    void setSource(const std::string& where) { source_ = where; }
    // Lines posted with no object, the classes' banners at load, are shown only when verbose.
    void setVerbose(bool verbose) { verbose_ = verbose; }
    // Asks an instance for its active grain count through "info" without printing the answer.
    long long countGrains(t_object* instance);

private:
    void onConsole(const maxhost::ConsoleLine& line);
    void onOutlet(const maxhost::OutletEvent& event);
    std::string nameOf(t_object* instance) const;

    Terminal& terminal_;
    std::map<t_object*, std::string> names_;
    double seconds_ = 0.0;
    std::string source_;
    bool verbose_ = false;
    bool capturing_ = false;
    long long captured_ = 0;
};

maxhost::Atoms hostAtoms(const AtomList& atoms);

}  // namespace zonrender
