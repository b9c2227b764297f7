// Checks a whole score before anything is rendered, as the host would deliver it.
#pragma once

#include "Score.h"

namespace zonrender {

// Where the objects' modules are: beside the program's own folder, as installed
// (PREFIX/bin and PREFIX/lib/zon) or as built (tools/ and modules/ of the build folder).
std::string moduleFolder();

// The selectors that name a class's buffers (setWave1...), in slot order: the order of its
// creation arguments and of setbuf. Empty when the class cannot be made.
std::vector<std::string> bufferSelectors(const std::string& className);

// The classes a score may create.
bool isKnownClass(const std::string& className);

// Goes through the events in delivery order: loads the module of every class the score creates,
// reads every sound file into its event, follows which names are live, and checks every message
// against its class. Throws Failure at the first fault: bad input (status 2) for a fault of the
// score, an input failure (status 1) for a sound file or module that cannot be read. Given
// `warnings`, adds to it what will render otherwise than the score seems to ask, each as
// "FILE:LINE: warning: ...": a buffer name an instance reads that no event defines, and a value
// its object clamps, folds or ignores (in the words of its range in the message table).
void checkScore(Score& score, std::vector<std::string>* warnings = nullptr);

}  // namespace zonrender
