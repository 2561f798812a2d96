#pragma once

// Puts Qt's own texts (the edit fields' context menu, the shortcuts' key names) into German, as
// every caption of the window is, whatever the locale. Looks in Qt's translations folder first,
// then in a translations folder beside the program, where a build that brings its own Qt keeps
// them. Returns whether they were found; without them Qt speaks English.
bool installGermanQtTranslations();
