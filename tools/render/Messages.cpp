/*
 * Builds the text that tells a score's author what one class accepts. messageListing refuses an
 * unknown class, has listMessages fill a vector from the module folder, drops the messages a score
 * cannot send, measures the widest head and then writes one row per message. argumentOf words the
 * argument and wrapped folds the explanation under its row. An unknown class or a failed load
 * throws before any text is built.
 */
#include "Messages.h"

#include "Check.h"
#include "Failure.h"
#include "MessageListing.h"

#include <algorithm>

namespace zonrender {
namespace {

// The argument as a score writes it.
std::string argumentOf(const std::string& type) {
    // A type not named here, the empty one included, gives no word.
    if (type == "A_LONG") return "INT";
    if (type == "A_FLOAT") return "NUMBER";
    if (type == "A_SYM") return "NAME";
    if (type == "A_GIMME") return "WORDS...";
    return "";
}

// `text` in lines of at most `columns` (but for a longer word), each led by `indent` spaces.
std::string wrapped(const std::string& text, size_t indent, size_t columns) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the blank before the word: with an indent of 20 and 100 columns, a line of 70
        // characters still takes a word of 9 but not one of 10. An empty line takes a word of any
        // length, so none is split.
        if (!line.empty() && indent + line.size() + 1 + word.size() > columns) {
            out += std::string(indent, ' ') + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
    return out;
}

}  // namespace

std::string messageListing(const std::string& className) {
    if (!isKnownClass(className))
        throw Failure(kBadInput, "--messages: unknown class '" + className + "' (zon.pulsaret~ or zon.density~)");
    std::vector<zon::ListedMessage> messages;
    std::string error;
    if (!zon::listMessages(moduleFolder(), className, &messages, &error))
        throw Failure(kInputOutputFailure, "cannot list the messages of " + className + ": " + error);
    // Messages only Max sends cannot be written in a score.
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                                  [](const zon::ListedMessage& m) { return m.type == "A_CANT"; }),
                   messages.end());
    std::string slots;
    for (const std::string& selector : bufferSelectors(className)) slots += (slots.empty() ? "" : ", ") + selector;
    size_t width = 0;
    // The blank is counted even for a message without an argument, so no head is wider than width
    // and the padding below is at least two.
    for (const auto& m : messages) width = std::max(width, m.selector.size() + 1 + argumentOf(m.type).size());
    std::string text = className + ": the messages a score can send it (TIME NAME MESSAGE ARGUMENT)\n";
    for (const auto& m : messages) {
        std::string head = m.selector + (m.type.empty() ? "" : " " + argumentOf(m.type));
        std::string notes;
        if (!m.units.empty()) notes += m.units;
        if (!m.range.empty()) notes += (notes.empty() ? "" : ", ") + m.range;
        if (!m.byDefault.empty()) notes += (notes.empty() ? "default " : "; default ") + m.byDefault;
        text += "  " + head + std::string(width + 2 - head.size(), ' ') + m.description +
                (notes.empty() ? "" : " [" + notes + "]") + "\n";
        std::string meaning = m.meaning;
        if (m.selector == "setbuf" && !slots.empty()) meaning += "; the slots: those of " + slots;
        // A widest head of 10 starts the descriptions after 2 + 10 + 2 = 14 characters; width + 4
        // indents the meaning by the same 14.
        if (!meaning.empty()) text += wrapped(meaning, width + 4, 100);
    }
    if (!slots.empty())
        text += "The creation arguments and setbuf name the buffers in this order: those of " + slots + ".\n";
    text +=
        "[...] holds the units, the values taken and what is done with a value beyond them (\"negative: sign\n"
        "dropped\": -0.5 acts as 0.5), and the default. An indented line says what a value means.\n";
    return text;
}

}  // namespace zonrender
