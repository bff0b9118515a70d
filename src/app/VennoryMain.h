#pragma once

// The whole program: a command runs headless, no command opens the window.
int VennoryMain(int argc, char** argv);
