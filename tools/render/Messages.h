// zon-render --messages CLASS: what a score can send an object, as the object's own message table
// states it (the table the object registers its messages from).
#pragma once

#include <string>

namespace zonrender {

// The listing, one message a line with its argument, description, accepted values and default;
// throws Failure (bad input) for an unknown class, (input/output) when it cannot be loaded.
std::string messageListing(const std::string& className);

}  // namespace zonrender
