// Log filtering for recorder tests.
#include "support/Recorder.h"

namespace dd {

CallLog Only(const CallLog& log, std::string_view callback) {
    const std::string suffix = "." + std::string(callback);
    CallLog picked;
    for (const std::string& entry : log)
        if (entry.ends_with(suffix)) picked.push_back(entry);
    return picked;
}

}  // namespace dd
