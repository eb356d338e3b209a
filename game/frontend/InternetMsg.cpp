#include "game/frontend/InternetMsg.h"

// Placeholder bodies until the web service lands.
void InternetMsg::Start() {}
void InternetMsg::OnDestroy() {}
Sequence InternetMsg::DownloadImage(std::string) { co_return; }
