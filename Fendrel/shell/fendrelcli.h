#pragma once

// Fendrel's command-line checks: "--check FILE" and "--clean FILE" for collections and
// projects. They run without a window, a display or the single-instance hand-over.
bool isFendrelCommand(int argc, char **argv);
int runFendrelCommand(int argc, char **argv);
