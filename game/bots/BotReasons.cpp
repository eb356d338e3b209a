/*
 * Joins the kept reasons into one line, giving times to two decimals.
 */
#include "game/bots/BotReasons.h"

#include <fmt/format.h>

std::string BotReasons::Joined() const {
    std::string s;
    for (int i = 0; i < size_; ++i) {
        if (i) s += ", ";
        s += fmt::format("{}@{:.2f}", at(i).why, at(i).t);
    }
    return s;
}
