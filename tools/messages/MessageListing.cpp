/*
 * Loads a class, makes one instance of it, asks that instance for its message table and copies the
 * rows into strings, then compares them with the messages the host recorded for the class.
 * Registrations are first looked up in the table by selector and type, and then the two counts are
 * compared, so a difference on either side is reported. The resulting list is all that
 * messagesJson needs, which makes no calls to the host.
 */
#include "MessageListing.h"

#include "MaxMessages.h"
#include "maxhost.h"

#include <cstdio>

namespace zon {
namespace {

// A_NOTHING gives the empty string, the same text listMessages uses for a registration without
// types, so the two compare equal.
std::string typeName(short t) {
    switch (t) {
        case A_NOTHING:
            return "";
        case A_LONG:
            return "A_LONG";
        case A_FLOAT:
            return "A_FLOAT";
        case A_SYM:
            return "A_SYM";
        case A_GIMME:
            return "A_GIMME";
        case A_CANT:
            return "A_CANT";
        default:
            return "type " + std::to_string(t);
    }
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string jsonText(const std::string& s) { return s.empty() ? "null" : jsonString(s); }

}  // namespace

bool listMessages(const std::string& className, std::vector<ListedMessage>* messages, std::string* error) {
    return listMessages(maxhost::defaultModuleFolder(), className, messages, error);
}

bool listMessages(const std::string& folder, const std::string& className, std::vector<ListedMessage>* messages,
                  std::string* error) {
    // Rows are appended to *messages and its whole size is compared at the end, so the caller must
    // pass an empty list.
    if (!maxhost::loadClass(folder, className, error)) return false;
    t_object* x = maxhost::newInstance(className, {}, error);
    if (x == nullptr) return false;
    const auto* table = static_cast<const MaxMessageTable*>(maxhost::callMethod(x, kDescribeSelector));
    if (table != nullptr) {
        for (size_t i = 0; i < table->count; ++i) {
            const MaxMessage& r = table->rows[i];
            auto text = [](const char* s) { return std::string(s != nullptr ? s : ""); };
            const Message* m = r.message;
            // A row without a Message is still listed, since it counts towards the comparison with
            // the registrations.
            if (m == nullptr) {
                messages->push_back({r.selector, typeName(r.argType), "", text(r.description), "", "", "", ""});
            } else {
                messages->push_back({r.selector, typeName(r.argType), text(m->error), text(m->description),
                                     rangeText(*m), text(m->byDefault), text(m->units), text(m->meaning)});
            }
        }
    }
    // Freed before the table is tested, so the path without a table releases the instance too.
    maxhost::freeInstance(x);
    if (table == nullptr) {
        *error = className + ": answers no \"" + kDescribeSelector + "\"";
        return false;
    }
    // the table and the class's registrations must be the same messages with the same types
    const std::vector<maxhost::RegisteredMessage> registered = maxhost::classMessages(className);
    for (const maxhost::RegisteredMessage& r : registered) {
        // typeName never returns "several", so a registration with two or more types matches no
        // row and fails the listing.
        const std::string type = r.types.empty() ? "" : r.types.size() == 1 ? typeName(r.types[0]) : "several";
        bool found = false;
        for (const ListedMessage& m : *messages) found = found || (m.selector == r.selector && m.type == type);
        if (!found) {
            *error = className + ": registers \"" + r.selector + "\" (" + type + ") unlike its table";
            return false;
        }
    }
    // The loop shows only that each registration has a row. The count catches the reverse: five
    // rows against four registrations fail here.
    if (registered.size() != messages->size()) {
        *error = className + ": its table holds " + std::to_string(messages->size()) + " messages, it registers " +
                 std::to_string(registered.size());
        return false;
    }
    return true;
}

std::string messagesJson(const std::string& className, const std::vector<ListedMessage>& messages) {
    std::string out = "{\"class\": " + jsonString(className) + ", \"messages\": [";
    for (size_t i = 0; i < messages.size(); ++i) {
        const ListedMessage& m = messages[i];
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"selector\": " + jsonString(m.selector) + ", \"type\": " + jsonString(m.type) +
               ", \"error\": " + jsonText(m.error) + ", \"description\": " + jsonText(m.description) +
               ", \"range\": " + jsonText(m.range) + ", \"default\": " + jsonText(m.byDefault) +
               ", \"units\": " + jsonText(m.units) + ", \"meaning\": " + jsonText(m.meaning) + "}";
    }
    return out + "\n]}";
}

}  // namespace zon
