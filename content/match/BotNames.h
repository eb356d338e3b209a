#pragma once
#include <string>
#include <vector>

// The 91 bot display names the match controller draws from, in their fixed order.
const std::vector<std::string>& BotDisplayNames();
