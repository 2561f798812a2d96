#pragma once

// Maps the font families of the window onto families that a machine without them has, so that
// the window looks the same whatever fonts the system happens to alias.
void installFontStandIns();
