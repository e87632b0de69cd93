// The engine and game log: one plain line per event, sent to every installed sink.
// The program prints lines as "log: TEXT"; tests install a LogCapture to read them back.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Signal.h"

namespace dd {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);

    // Sinks are called in the order they were added; with none, lines go to standard error.
    static Connection AddSink(Sink sink);
};

// Collects every line written while it lives; lines still go to the other sinks.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;  // some line contains text
    int Count(std::string_view text) const;      // lines containing text
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    ScopedConnection _sink;
};

}  // namespace dd
