#pragma once

// Start-up of the editor program: single instance, identity values, splash, main frame.
int runFendrel(int argc, char **argv);

// Publishes the program's identity in the kit's settings store.
void publishIdentity();
