// Starts as the program does and ends on the window's first paint.
#include "FirstPaint.h"
#include "StartUp.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    return runProgram(argc, argv, [](TForm1 &Form1) { new QuitOnFirstPaint(&Form1); });
}
