// The browser backend (web build only): the page's canvas, keyboard, Web
// Audio speaker and stored files stand behind the platform services.
#pragma once

#include <string>

namespace vexlor {

// Makes the browser backend the active one, with a fresh platform. The page
// (web/vexlor-page.js) must be loaded; the canvas is taken at initgraph.
bool startBrowserSession(std::string* error);

// Tells the page that the game has returned with `status`, after its files
// were handed to the browser's storage.
void announceGameEnded(int status);

} // namespace vexlor
