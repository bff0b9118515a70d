/*
 * Hands the command line to VennoryMain and returns its exit status.
 */
#include "VennoryMain.h"

int main(int argc, char** argv) { return VennoryMain(argc, argv); }
