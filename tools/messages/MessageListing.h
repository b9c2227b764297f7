// An object's messages as the object itself states them: its class loaded through the stand-in,
// the table one of its instances hands out, checked against what the class registered.
#pragma once

#include <string>
#include <vector>

namespace zon {

struct ListedMessage {
    std::string selector;
    std::string type;  // "A_LONG", "A_FLOAT", "A_SYM", "A_GIMME", "A_CANT" or "" for none
    std::string error, description, range, byDefault, units, meaning;  // empty where the table has none
};

// Loads className from the build's module folder and reads its table. False, with the reason
// in *error, when the class cannot be loaded or made, has no table, or registered other
// messages than its table holds.
bool listMessages(const std::string& className, std::vector<ListedMessage>* messages, std::string* error);
// The same with the module loaded from `folder` (an installed zon-render's own).
bool listMessages(const std::string& folder, const std::string& className, std::vector<ListedMessage>* messages,
                  std::string* error);

// {"class": ..., "messages": [{"selector", "type", "error", "description", "range", "default", "units",
// "meaning"}]}, a missing text as null.
std::string messagesJson(const std::string& className, const std::vector<ListedMessage>& messages);

}  // namespace zon
