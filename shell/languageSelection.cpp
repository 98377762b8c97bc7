/*
 * Logs the name a message brings, then passes it to the language service; without a service
 * nothing more happens.
 */
#include "shell/languageSelection.h"

#include "engine/core/Log.h"
#include "shell/services/languageSetup.h"

languageSelection::languageSelection() { expose("selectLanguage", &languageSelection::selectLanguage); }

void languageSelection::selectLanguage(std::string name) {
  engine::log::warning("language selected: " + name);
  if (languageSetup* lang = languageSetup::langObj.get()) lang->setLanguage(name);
}
