#pragma once

#include <functional>

class TForm1;

// The program's start-up, shared by the program and its start-up benchmark: answers --help and
// --version, or, where a display answers, initialises the application object, creates Form1,
// shows it and runs the message loop until the window is closed; returns the exit code, 1 where
// no display answers. beforeShow, when given, sees the window just before it is shown.
int runProgram(int &argc, char **argv, const std::function<void(TForm1 &)> &beforeShow = {});

// What the whole process gets once, after the application object exists and before the first
// window is created: the desktop entry it belongs to, the German language and Qt's German texts,
// on Windows the style that draws through Windows' visual styles, what screen readers are told of
// the control kinds, and the stand-ins for the window's fonts.
// TForm1 calls it itself before it makes anything of its own, so that no window can come without
// it. Later calls do nothing. Returns whether the translations were found.
bool prepareApplication();
