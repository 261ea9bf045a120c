#pragma once

// The updater's whole start: single instance, mode argument, check, window.
int runOstrel(int argc, char **argv);
