/*
 * A Debug sink copies each message with its level into a list that can be searched by substring.
 */
#pragma once
// Collects log lines for the lifetime of the object.
#include <string>
#include <vector>

#include "engine/core/Debug.h"

struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    int id;
    LogCapture() {
        id = Debug::AddSink(
            [this](LogLevel l, std::string_view m) { lines.emplace_back(l, std::string(m)); });
    }
    // The sink writes through this, so it must go before lines is destroyed.
    ~LogCapture() { Debug::RemoveSink(id); }
    bool Contains(std::string_view needle) const {
        for (auto& [l, m] : lines)
            if (m.find(needle) != std::string::npos) return true;
        return false;
    }
};
