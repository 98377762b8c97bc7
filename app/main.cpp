/*
 * Passes the command line to runMain, whose result becomes the exit code.
 */
#include "app/Options.h"

int main(int argc, char** argv) { return app::runMain(argc, argv); }
