// zon-messages CLASS...: prints the messages of each class as its object states them, as JSON
// (one array of one record per class). Exit status 1 when a class cannot be read.
#include "MessageListing.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zon-messages CLASS...\n");
        return 2;
    }
    std::string out = "[";
    for (int i = 1; i < argc; ++i) {
        std::vector<zon::ListedMessage> messages;
        std::string error;
        if (!zon::listMessages(argv[i], &messages, &error)) {
            std::fprintf(stderr, "zon-messages: %s\n", error.c_str());
            return 1;
        }
        out += (i == 1 ? "" : ",\n") + zon::messagesJson(argv[i], messages);
    }
    std::printf("%s]\n", out.c_str());
    return 0;
}
