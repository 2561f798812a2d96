#pragma once

// Makes the control kinds known to screen readers for what they are: a program's window as a
// window, a panel as a pane (not as a second, nameless window inside it), the up-down stepper as a
// spin button with its position as its value. Qt would expose the first two as a filler and a
// frame, and a screen reader that takes the outermost frame for the window and finds it never
// active announces nothing inside it. A line edit is read whole, in the language it declares.
// Called once at start-up, after the application object exists; later calls do nothing.
void installAccessibleKinds();
