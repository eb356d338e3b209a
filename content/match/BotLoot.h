#pragma once
class AIController;

// What a dead bot leaves: fills the bot's loot fields with helmet, bag and ammunition
// templates and its DropBox with the crate. The templates are live inactive objects under
// one inactive root ("BotLoot"), shared by every copy of the bot.
void AddBotLoot(AIController* ai);
